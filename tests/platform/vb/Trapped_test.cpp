/*
 * Checks trapped, which runs a procedure and returns an error number instead of letting the
 * exception out: 0 on success, a VbError's own number with nothing logged, and for the other
 * exceptions thrown here an internal or out-of-memory number with one log line each. ErrorLogSpy
 * puts its own writer in place of the log's, so it must exist before the calls it watches.
 */
#include "platform/vb/vb.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <new>
#include <stdexcept>

using namespace vexa::vb;

namespace {

// Collects what reaches the error log while the test runs.
struct ErrorLogSpy {
    ErrorLogSpy()
        : previous(setErrorLog([this](const QString& line) { lines << line; }))
    {
    }
    // The installed writer points to this object, so the previous one has to be back before lines
    // is destroyed.
    ~ErrorLogSpy() { setErrorLog(previous); }
    std::function<void(const QString&)> previous;
    QStringList lines;
};

} // namespace

TEST(Trapped, AnExpectedFailureIsItsNumberAndNotLogged)
{
    ErrorLogSpy log;
    int ran = 0;
    EXPECT_EQ(trapped([&] { ++ran; }), 0);
    EXPECT_EQ(trapped([] { throw VbError(vbErrFileNotFound); }), vbErrFileNotFound);
    EXPECT_EQ(trapped([] { throw VbError(3022, QStringLiteral("duplicate")); }), 3022);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST(Trapped, AFaultIsLoggedAndTheProcedureGoesOn)
{
    ErrorLogSpy log;
    EXPECT_EQ(trapped([] { throw std::runtime_error("index out of range"); }), vbErrInternal);
    // bad_alloc also derives from std::exception, so trapped must tell it apart to give 7 and not
    // 51.
    EXPECT_EQ(trapped([] { throw std::bad_alloc(); }), vbErrOutOfMemory);
    EXPECT_EQ(trapped([] { throw 42; }), vbErrInternal);
    EXPECT_EQ(log.lines,
        QStringList(
            { QStringLiteral("Error 51: index out of range"), QStringLiteral("Error 7: Out of memory"),
                QStringLiteral("Error 51: ") + errorDescription(vbErrInternal) }));
}

TEST(Trapped, AWriterThatFailsLosesOnlyTheLine)
{
    const auto previous = setErrorLog([](const QString&) { throw VbError(vbErrPathFileAccess); });
    EXPECT_EQ(trapped([] { throw std::logic_error("fault"); }), vbErrInternal);
    setErrorLog(previous);
}
