#pragma once
// KeyCode: the keys the game and its debug tools can ask about. Backends map their own key
// codes onto these; a key the engine does not know is simply not injected.

#include <cstddef>

namespace engine {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Escape, Return, Backspace, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count  // not a key: the size of per-key tables
};

inline constexpr size_t kKeyCodeCount = static_cast<size_t>(KeyCode::Count);

}  // namespace engine
