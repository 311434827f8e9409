#pragma once
// The tax form list window as the main window loads it, in a work area of the test's own, over the
// database of `Database`: the demonstration file unless the fixture brings rows of its own. The
// window registry and the shared state start empty; what the fixture registers before loadList is
// there for the list window to open.
#include "common/SharedState.h"
#include "formlist/ui/frmDataList.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Forms.h"
#include "support/DemoDatabaseTest.h"
#include "support/MdiShell.h"
#include "support/UserInput.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace vexa::test {

// The test is over and its windows go: a form it left typed on a form screen is let go, as a user
// answering No to the list window's question lets it go. Every other prompt goes to the prompts the test
// installed.
class LetTypingGo : public prompts::Prompts {
public:
    LetTypingGo()
        : m_previous(prompts::prompts())
        , m_install(*this)
    {
    }
    int MsgBox(const QString& prompt, int buttons, const QString& title) override
    {
        static const QRegularExpression formQuestion(
            QStringLiteral("^Save the (changes to the|new) .+ form( of .+)? first\\?$"));
        if (formQuestion.match(prompt).hasMatch())
            return prompts::vbNo;
        return m_previous.MsgBox(prompt, buttons, title);
    }
    int CustomMessageBox(const QString& prompt, const QString& title, const QString& caption1,
        const QString& caption2, const QString& caption3, int style) override
    {
        return m_previous.CustomMessageBox(prompt, title, caption1, caption2, caption3, style);
    }
    int CustomMessageBoxPlaced(const QString& prompt, const QString& title, const QString& caption1,
        const QString& caption2, const QString& caption3, int style,
        const prompts::BoxPlacement& placement) override
    {
        return m_previous.CustomMessageBoxPlaced(
            prompt, title, caption1, caption2, caption3, style, placement);
    }
    QString InputBox(
        const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled) override
    {
        return m_previous.InputBox(prompt, title, defaultText, cancelled);
    }
    std::optional<QString> ShowOpen(const prompts::FileDialogRequest& request) override
    {
        return m_previous.ShowOpen(request);
    }
    std::optional<QString> ShowSave(const prompts::FileDialogRequest& request) override
    {
        return m_previous.ShowSave(request);
    }
    bool ShellOpen(const QString& pathOrUrl) override { return m_previous.ShellOpen(pathOrUrl); }
    bool StartProcess(const QString& program, const QStringList& args, bool hidden) override
    {
        return m_previous.StartProcess(program, args, hidden);
    }
    bool ShowHelp(const QString& helpFile, const QString& topic) override
    {
        return m_previous.ShowHelp(helpFile, topic);
    }

private:
    prompts::Prompts& m_previous;
    prompts::ScopedPrompts m_install;
};

template <class Database = DemoDatabaseTest> class ListWindowTest : public Database {
protected:
    void SetUp() override
    {
        Database::SetUp();
        Forms::reset();
        sharedState().reset();
    }
    void TearDown() override
    {
        {
            const LetTypingGo over;
            Forms::unloadAllExcept({});
        }
        input::settle();
        Forms::reset();
        Database::TearDown();
    }

    // Registers the list window (no pause after a save) and loads it into the work area.
    void loadList()
    {
        Forms::registerFactory(QStringLiteral("frmDataList"), [] {
            auto* w = new frmDataList;
            w->savePause = 0;
            return w;
        });
        list = qobject_cast<frmDataList*>(Forms::load(QStringLiteral("frmDataList")));
        ASSERT_TRUE(list);
        shell.addChildWindow(list);
    }
    // Tax Forms > the form type: the list window set to it, shown and reset.
    void openForm(const QString& key)
    {
        list->setFormKey(key);
        list->ShowDataList();
        QCoreApplication::sendPostedEvents();
    }

    StatusShell shell;
    QPointer<frmDataList> list;
};

} // namespace vexa::test
