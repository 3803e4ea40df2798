#pragma once
// DynamicProperty<K,T>: a family of profile values whose keys share a prefix, one key per
// key part (a skin number, a feature type). The key is the prefix followed directly by the
// key part's text: an integer gives its decimal digits, an enumeration its declared name
// (or its number when the value has no name), a text itself, an absent part nothing.
//
// Enumerations name their values through a function EnumName(value), found next to the
// enumeration by argument-dependent lookup, that returns the declared name or an empty
// text for a value without one.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace game {

template <class K>
std::string KeyPartText(const K& part);

namespace detail {

template <class K>
struct IsOptional : std::false_type {};
template <class K>
struct IsOptional<std::optional<K>> : std::true_type {};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumName(e) } -> std::convertible_to<std::string_view>;
};

}  // namespace detail

template <class K>
std::string KeyPartText(const K& part) {
  if constexpr (std::is_enum_v<K>) {
    static_assert(detail::NamedEnum<K>, "declare EnumName(value) beside the enumeration");
    const std::string_view name = EnumName(part);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<K>>(part));
  } else if constexpr (std::is_same_v<K, bool>) {
    return part ? "True" : "False";
  } else if constexpr (std::is_integral_v<K>) {
    return std::to_string(part);
  } else if constexpr (std::is_same_v<K, const char*> || std::is_same_v<K, char*>) {
    return part ? std::string(part) : std::string();
  } else if constexpr (std::is_convertible_v<const K&, std::string_view>) {
    return std::string(std::string_view(part));
  } else if constexpr (detail::IsOptional<K>::value) {
    return part ? KeyPartText(*part) : std::string();
  } else {
    static_assert(std::is_enum_v<K>, "unsupported key part type");
    return {};
  }
}

template <class K, class T>
class DynamicProperty {
 public:
  DynamicProperty(std::string propertyName, T defaultValue)
      : propertyName_(std::move(propertyName)), defaultValue_(std::move(defaultValue)) {}
  virtual ~DynamicProperty() = default;

  T Item(const K& variable) const { return Get(variable); }
  void SetItem(const K& variable, T val) { Set(variable, std::move(val)); }

  virtual T Get(const K& variable) const = 0;
  virtual void Set(const K& variable, T val) = 0;

  // The key prefix.
  const std::string& PropertyName() const { return propertyName_; }
  const T& DefaultValue() const { return defaultValue_; }
  std::string KeyFor(const K& variable) const { return propertyName_ + KeyPartText(variable); }

 private:
  std::string propertyName_;
  T defaultValue_;
};

}  // namespace game
