#pragma once

#include "extract/integer_conversion.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace glyfora {

// Runs the window's event handlers as an event loop with exceptions would: a conversion error ends
// the handler that raised it at that point, and every handler it runs nested inside, and its
// message is reported once, when the outermost handler is over. What the handlers changed before
// stays changed.
//
// A handler that sets a field's text runs that field's handler at once, nested inside itself,
// through Qt's signal emission, and an exception must never unwind through that emission. So
// every handler body runs inside Run, which catches the error at the handler's own top and keeps
// it; the enclosing handler, as soon as its text change returns, calls StopIfNestedFailed, which
// raises the kept error again in the enclosing handler's own frame, and so on outwards.
class HandlerRunner {
  public:
    // Receives the message of the error (Windows-1256 bytes).
    using Reporter = std::function<void(const std::string& message)>;

    explicit HandlerRunner(Reporter report) : report_(std::move(report)) {}
    void setReporter(Reporter report) { report_ = std::move(report); }

    void Run(const std::function<void()>& handler);

    // For a handler that has just made a change that may have run another handler: when that one
    // failed, throws its error, so that this one ends here too.
    void StopIfNestedFailed() const;

    int depth() const { return depth_; }

  private:
    Reporter report_;
    int depth_ = 0;
    std::optional<ConversionError> failure_;
};

} // namespace glyfora
