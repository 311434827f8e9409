#pragma once
// The guard every event handler body runs through: whatever escapes the body is shown as VB showed
// an untrapped run-time error, and the program goes on. No exception crosses Qt's signal dispatch
// or a nested event loop.
#include "platform/vb/vb.h"

#include <new>
#include <utility>

namespace vexa::vb {

// "Run-time error '<number>':" and the description, in a critical box with the program's title.
void showRunTimeError(int number, const QString& description) noexcept;

// Runs `body`; returns true when it finished, false when an error was shown instead.
template <class F> bool handler(F&& body) noexcept
{
    const UserAction action;
    try {
        std::forward<F>(body)();
        return true;
    } catch (const VbError& e) {
        showRunTimeError(e.number, e.description);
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
