#pragma once
// Qt's event loop cannot carry an exception: one thrown out of a handler unwinds through
// Qt's own frames and leaves widgets half-updated, or ends the program. So every handler
// the loop calls runs inside Guarded, which ends any error, of whatever type, in the
// error box (application.h); the window then carries on.

#include <utility>

#include "ui/application.h"

namespace koberlin {

// `handler` wrapped so that nothing it throws leaves it. Connect the result, not the
// handler: connect(button, &QPushButton::clicked, this, Guarded([this] { ... })).
template <typename Handler>
auto Guarded(Handler handler) {
  return [handler = std::move(handler)]() noexcept {
    try {
      handler();
    } catch (...) {
      ShowCurrentError();
    }
  };
}

}  // namespace koberlin
