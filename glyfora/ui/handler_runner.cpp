#include "handler_runner.h"

namespace glyfora {

void HandlerRunner::Run(const std::function<void()>& handler) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    };
    {
        const Depth nested(depth_);
        try {
            handler();
        } catch (const ConversionError& error) {
            // Every enclosing handler raises the same error again; the first one is the one to tell.
            if (!failure_)
                failure_ = error;
        }
    }
    if (depth_ == 0 && failure_) {
        // The whole message: what() would stop at a NUL byte that a pasted text brought along.
        const std::string message = failure_->message();
        failure_.reset();
        report_(message);
    }
}

void HandlerRunner::StopIfNestedFailed() const {
    if (failure_)
        throw *failure_;
}

} // namespace glyfora
