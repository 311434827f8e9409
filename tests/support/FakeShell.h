#pragma once
// A Shell for tests: it keeps the caption, menu and toolbar states it is given, counts File > Close
// and records the exit code asked for. File > Close runs `onCloseDatabase` (a test that needs the
// real effect sets it, for example to close the database object and set the closed state).
#include "common/Shell.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace vexa::test {

class FakeShell : public Shell {
public:
    FakeShell()
        : m_install(*this)
    {
    }

    QString caption() const override { return m_caption; }
    void setCaption(const QString& caption) override { m_caption = caption; }

    void setMenuEnabled(const QString& name, bool enabled) override { menus[name] = enabled; }
    bool menuEnabled(const QString& name) const override { return menus.value(name, true); }
    void setToolButtonEnabled(const QString& name, bool enabled) override { buttonsEnabled[name] = enabled; }
    void setToolButtonVisible(const QString& name, bool visible) override { buttonsVisible[name] = visible; }
    int toolButtonLeftTwips(const QString& name) const override { return buttonsLeft.value(name, -1); }

    int widthTwips() const override { return width; }
    int heightTwips() const override { return height; }
    int backgroundWidthTwips() const override { return backgroundWidth; }

    void addChildWindow(QWidget* window) override { ++childWindowsAdded; }

    bool closeDatabase() override
    {
        ++closeDatabaseCalls;
        if (!closes)
            return false;
        if (onCloseDatabase)
            onCloseDatabase();
        return true;
    }
    QString windowKeptOpen() const override { return keptOpen; }
    void endProgram(int exitCode = 0) override { endedWith = exitCode; }

    // Whether a button was set enabled / shown; nothing when it was never touched.
    std::optional<bool> buttonEnabled(const QString& name) const
    {
        return buttonsEnabled.contains(name) ? std::optional<bool>(buttonsEnabled.value(name)) : std::nullopt;
    }
    std::optional<bool> buttonVisible(const QString& name) const
    {
        return buttonsVisible.contains(name) ? std::optional<bool>(buttonsVisible.value(name)) : std::nullopt;
    }

    QHash<QString, bool> menus;
    QHash<QString, bool> buttonsEnabled;
    QHash<QString, bool> buttonsVisible;
    QHash<QString, int> buttonsLeft;
    int width = 12000;
    int height = 9000;
    int backgroundWidth = 12000;
    int childWindowsAdded = 0;
    int closeDatabaseCalls = 0;
    bool closes = true; // false: a window stays because its user kept his typing
    QString keptOpen = QStringLiteral("Kept Window"); // that window's caption
    std::optional<int> endedWith;
    std::function<void()> onCloseDatabase;

private:
    QString m_caption = QStringLiteral("Vexa for 2013");
    ScopedShell m_install;
};

} // namespace vexa::test
