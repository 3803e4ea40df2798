#include "engine/services/player_name_pool.h"

#include <array>
#include <cstdint>

#include "engine/core/random.h"

namespace engine {
namespace {

// A mix of handle styles (words run together, numbers, underscores, plain first names) so a
// board of ten strangers reads like a real one; all short enough for a leaderboard row.
constexpr auto kNames = std::to_array<std::string_view>({
    "ShadowFox",  "PixelQueen",  "NovaBlade",   "CubeCrusher", "Lunar_Wolf",  "MightyMo",    "TurboTina",
    "Zed77",      "CaptainCrux", "StormRider",  "BlockBoss",   "Kira",        "Mateo",       "Jonas_K",
    "SilverHawk", "LilPixel",    "DrMerge",     "Aiko",        "RocketRae",   "NightOwl",    "Sven",
    "CrispyTaco", "Frostbyte",   "Ludo",        "IronMaya",    "QuickSilver", "Priya",       "Tomasz",
    "BubbleTea",  "NinjaNoodle", "MrBricks",    "Elif",        "HyperHana",   "Bolt99",      "Gizmo",
    "Chloe_R",    "DarkMatter",  "SunnyD",      "Kofi",        "PuzzlePete",  "Mira",        "ZigZag",
    "LuckyLuca",  "Astra",       "WarpSpeed",   "Yuki",        "Rafa_10",     "CosmicKat",   "Noor",
    "TinyTitan",  "Oskar",       "MangoMadness","Ivy",         "StackAttack", "Diego",       "Pixie",
    "ThunderBun", "Hugo",        "LaserLena",   "Bjorn",       "MintyFresh",  "Sakura",      "Axel_X",
    "ComboKing",  "Freya",       "Nebula",      "Wanda",       "GoGoGreta",   "Kai",         "ByteMe",
    "Amara",      "SirLancelot", "Ola",         "PopRocks",    "Ravi",        "Emberly",     "Jules",
    "CoolBeans",  "Mila_M",      "Dash",        "Ingrid",      "VoltVera",    "Theo",        "Marbles",
    "Lior",       "SkyHigh",     "Zara",        "BrickByBrick","Omar",        "Pepper",      "Nils",
    "GlitchGirl", "Rowan",       "Tako",        "Vesna",       "MaxPower"});

// Countries a global casual game sees most of its players from; each is as likely as any other.
constexpr auto kFlagIds = std::to_array<std::string_view>({
    "US", "GB", "DE", "FR", "ES", "IT", "PT", "NL", "BE", "SE", "NO", "DK", "FI", "PL", "CZ",
    "AT", "CH", "IE", "GR", "TR", "RO", "HU", "UA", "RU", "IL", "EG", "MA", "ZA", "NG", "KE",
    "SA", "AE", "IN", "PK", "BD", "TH", "VN", "MY", "SG", "ID", "PH", "CN", "JP", "KR", "TW",
    "AU", "NZ", "CA", "MX", "BR", "AR", "CL", "CO", "PE", "VE", "UY", "CR", "CU", "IS", "EE"});

template <size_t N>
std::string Pick(const std::array<std::string_view, N>& list) {
  const auto index = Random::Range(int32_t{0}, static_cast<int32_t>(N));
  return std::string(list[static_cast<size_t>(index)]);
}

}  // namespace

std::string PlayerNamePool::RandomName() { return Pick(kNames); }
std::string PlayerNamePool::RandomFlagId() { return Pick(kFlagIds); }

std::span<const std::string_view> PlayerNamePool::Names() { return kNames; }
std::span<const std::string_view> PlayerNamePool::FlagIds() { return kFlagIds; }

}  // namespace engine
