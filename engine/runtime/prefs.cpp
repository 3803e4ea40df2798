/*
 * Passes each preference call on to the key-value store of the running Runtime and keeps no state
 * of its own.
 */
#include "engine/runtime/prefs.h"

#include "engine/runtime/runtime.h"

namespace engine {
namespace {
// Looked up on every call and not cached, because Runtime::SetStore can replace and destroy the
// store at run time, which would leave a kept reference dangling.
KeyValueStore& S() { return Runtime::Current().GetStore(); }
}  // namespace

int32_t Prefs::GetInt(std::string_view key, int32_t def) { return S().GetInt(key, def); }
void Prefs::SetInt(std::string_view key, int32_t value) { S().SetInt(key, value); }
float Prefs::GetFloat(std::string_view key, float def) { return S().GetFloat(key, def); }
void Prefs::SetFloat(std::string_view key, float value) { S().SetFloat(key, value); }
std::string Prefs::GetString(std::string_view key, std::string_view def) { return S().GetString(key, def); }
void Prefs::SetString(std::string_view key, std::string_view value) { S().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return S().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { S().DeleteKey(key); }
void Prefs::DeleteAll() { S().DeleteAll(); }
void Prefs::Save() { S().Save(); }

}  // namespace engine
