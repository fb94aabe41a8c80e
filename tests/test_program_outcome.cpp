#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <system_error>

#include "console/console.h"
#include "driver/program_outcome.h"
#include "graph/graph_store.h"
#include "graphics/graphics.h"

namespace ostov {
namespace {

// A keyboard whose first key wait throws whatever the case asks for.
class ThrowingDevice final : public Device, public graphics::Display {
public:
    explicit ThrowingDevice(std::exception_ptr error) : error_(std::move(error)) {}
    void present(const Screen&, ScreenPosition) override {}
    KeyEvent nextKey() override { std::rethrow_exception(error_); }
    bool open() override { return false; }
    void show(const graphics::Picture&) override {}
    void close() override {}

private:
    std::exception_ptr error_;
};

// Whatever escapes the dialog becomes an exit code and at most one line for standard error.
TEST(ProgramOutcome, EveryExceptionBecomesAnExitCode) {
    struct Case {
        const char* what;
        std::exception_ptr error;
        ExitCode code;
        std::string message;
    };
    const Case cases[] = {
        {"a stop", std::make_exception_ptr(ProgramStop(ExitCode::Terminated)), ExitCode::Terminated, ""},
        {"a failed system call", std::make_exception_ptr(std::system_error(EIO, std::generic_category(), "read")),
         ExitCode::SystemError, "read: Input/output error"},
        {"a logic error", std::make_exception_ptr(std::logic_error("broken")), ExitCode::InternalError,
         "внутренняя ошибка: broken"},
        {"a bad allocation", std::make_exception_ptr(std::bad_alloc()), ExitCode::InternalError,
         "внутренняя ошибка: std::bad_alloc"},
        {"not an exception at all", std::make_exception_ptr(42), ExitCode::InternalError, "внутренняя ошибка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThrowingDevice device(c.error);
        Console console(device);
        const auto graphics = std::make_unique<graphics::Graphics>(console, device);
        const auto store = std::make_unique<GraphStore>();
        const Outcome outcome = runToOutcome(console, *graphics, *store);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.message, c.message);
    }
}

}  // namespace
}  // namespace ostov
