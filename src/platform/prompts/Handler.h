#pragma once
// The guard every event handler body runs through: whatever escapes the body is shown as VB showed
// an untrapped run-time error, and the program goes on. No exception crosses Qt's signal dispatch
// or a nested event loop.
#include "platform/vb/vb.h"

#include <functional>
#include <new>
#include <utility>

namespace vexa::vb {

// "Run-time error '<number>':" and the description, in a critical box with the program's title.
void showRunTimeError(int number, const QString& description) noexcept;
// The same for an error that escaped, unless the words set below name its cause.
void showUntrapped(const VbError& e) noexcept;
// The program's words for an error its database raised because of the file (a disk or a network
// that failed, a damaged file, another program's lock), shown in place of the run-time error; empty
// words show the run-time error. One for the program; none until it is set.
void setUntrappedWording(std::function<QString(const VbError&)> wording);

// Runs `body`; returns true when it finished, false when an error was shown instead.
template <class F> bool handler(F&& body) noexcept
{
    const UserAction action;
    try {
        std::forward<F>(body)();
        return true;
    } catch (const VbError& e) {
        showUntrapped(e);
    } catch (const std::bad_alloc&) {
        showRunTimeError(7, {});
    } catch (const std::exception& e) {
        showRunTimeError(51, QString::fromUtf8(e.what()));
    } catch (...) {
        showRunTimeError(51, {});
    }
    return false;
}

} // namespace vexa::vb
