#include "platform/ui/Twips.h"
#include "platform/ui/WidgetPrompts.h"
#include "platform/vb/vb.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace vexa::prompts;
using vexa::ui::WidgetPrompts;

namespace {

// Acts on the next modal dialog: polls for it every 10 ms from a timer started before the dialog
// opens. `act` returns true when it has answered; a dialog nobody answers is closed so the test
// cannot hang, and the test fails.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<bool(QWidget*)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || m_done)
                return;
            if (++m_polls > 300) {
                m_done = true;
                ADD_FAILURE() << "the dialog was not answered";
                modal->close();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(QDialog::Rejected);
                return;
            }
            m_done = m_act(modal);
        });
        m_timer.start(10);
    }
    ~ModalAnswer() { EXPECT_TRUE(m_done) << "no dialog was shown"; }

private:
    std::function<bool(QWidget*)> m_act;
    QTimer m_timer;
    int m_polls = 0;
    bool m_done = false;
};

QPushButton* buttonWithText(QWidget* w, const QString& text)
{
    for (auto* b : w->findChildren<QPushButton*>())
        if (b->text().remove(u'&') == text)
            return b;
    return nullptr;
}

} // namespace

TEST(WidgetPrompts, MsgBoxYesNoKeepsEscapeAndTakesDefaultButton)
{
    WidgetPrompts prompts;
    bool escapeIgnored = false;
    ModalAnswer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return false;
        EXPECT_EQ(box->windowTitle(), programTitle());
        EXPECT_EQ(box->text(), QStringLiteral("Delete <this> payer?"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Escape);
        escapeIgnored = box->isVisible();
        QTest::keyClick(box, Qt::Key_Return);
        return true;
    });
    EXPECT_EQ(prompts.MsgBox(QStringLiteral("Delete <this> payer?"), vbYesNo + vbQuestion + vbDefaultButton2),
        vbNo);
    EXPECT_TRUE(escapeIgnored);
}

TEST(WidgetPrompts, AShortMessageUnderALongTitleShowsTheWholeTitle)
{
    WidgetPrompts prompts;
    const QString title = QStringLiteral("Vexa for 2013 - Delete Employee/Payee Records");
    ModalAnswer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return false;
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The whole title in a bold title font, with room for the bar's icon and buttons beside it.
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(title) + 100);
        QTest::keyClick(box, Qt::Key_Return);
        return true;
    });
    prompts.MsgBox(QStringLiteral("OK?"), vbOKOnly, title);
}

TEST(WidgetPrompts, MsgBoxEscapeCancels)
{
    WidgetPrompts prompts;
    ModalAnswer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return false;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Save"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        QTest::keyClick(box, Qt::Key_Escape);
        return true;
    });
    EXPECT_EQ(prompts.MsgBox(
                  QStringLiteral("Save changes?"), vbYesNoCancel + vbExclamation, QStringLiteral("Save")),
        vbCancel);
}

TEST(WidgetPrompts, ABoxIsWideEnoughForItsWholeTitle)
{
    WidgetPrompts prompts;
    const QString title = QStringLiteral("Restoring Vexa Database from an Earlier Backup");
    for (bool custom : { false, true }) {
        ModalAnswer answer([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return false;
            QFont bold = box->font();
            bold.setBold(true);
            // The title bar's icon and buttons take room beside the text.
            EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(title) + 100) << custom;
            QTest::keyClick(box, Qt::Key_Return);
            return true;
        });
        if (custom)
            prompts.CustomMessageBox(
                QStringLiteral("Done."), title, QStringLiteral("Yes"), QStringLiteral("No"), {});
        else
            prompts.MsgBox(QStringLiteral("Done."), vbOKOnly, title);
    }
}

TEST(WidgetPrompts, CustomMessageBoxShowsCaptionsAndAnswersYesNoCancel)
{
    WidgetPrompts prompts;
    ModalAnswer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return false;
        QPushButton* add = buttonWithText(box, QStringLiteral("Add"));
        EXPECT_NE(buttonWithText(box, QStringLiteral("Overwrite")), nullptr);
        EXPECT_EQ(box->defaultButton(), buttonWithText(box, QStringLiteral("Cancel")));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Import Employees/Payees Data"));
        if (add)
            add->click();
        return true;
    });
    EXPECT_EQ(prompts.CustomMessageBox(QStringLiteral("Overwrite or add?"),
                  QStringLiteral("Import Employees/Payees Data"), QStringLiteral("Overwrite"),
                  QStringLiteral("Add"), QStringLiteral("Cancel")),
        vbNo);
}

TEST(WidgetPrompts, InputBoxReturnsTextOrCancel)
{
    WidgetPrompts prompts;
    {
        ModalAnswer answer([&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (!dialog)
                return false;
            EXPECT_EQ(dialog->textValue(), QStringLiteral("2012"));
            EXPECT_EQ(dialog->labelText(), QStringLiteral("Tax year?"));
            dialog->setTextValue(QStringLiteral("2013"));
            dialog->accept();
            return true;
        });
        bool cancelled = true;
        EXPECT_EQ(prompts.InputBox(QStringLiteral("Tax year?"), {}, QStringLiteral("2012"), &cancelled),
            QStringLiteral("2013"));
        EXPECT_FALSE(cancelled);
    }
    {
        ModalAnswer answer([&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (dialog)
                dialog->reject();
            return dialog != nullptr;
        });
        bool cancelled = false;
        EXPECT_EQ(prompts.InputBox(
                      QStringLiteral("Name?"), QStringLiteral("Title"), QStringLiteral("x"), &cancelled),
            QString());
        EXPECT_TRUE(cancelled);
    }
}

TEST(WidgetPrompts, SaveDialogProposesNameWithDefaultExtensionAndFilter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WidgetPrompts prompts;
    ModalAnswer answer([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return false;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export Payers File"));
        EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("MS Excel (*.xlsx)"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    const auto path = prompts.ShowSave({ QStringLiteral("Export Payers File"), dir.path(),
        QStringLiteral("Payers"), QStringLiteral("MS Excel (*.xlsx) |*.xlsx|"), 1, QStringLiteral(".xlsx"),
        cdlOFNPathMustExist + cdlOFNCreatePrompt });
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, dir.filePath(QStringLiteral("Payers.xlsx")));
}

TEST(WidgetPrompts, CancelledOpenDialogIsError32755)
{
    QTemporaryDir dir;
    WidgetPrompts prompts;
    ModalAnswer answer([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (dialog) {
            EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
            dialog->reject();
        }
        return dialog != nullptr;
    });
    try {
        prompts.GetOpenFileName(QStringLiteral("Open Tax File"), dir.path(),
            QStringLiteral("MS Excel (*.xls; *.xlsx) |*.xls; *.xlsx|"), QStringLiteral(".xls"));
        ADD_FAILURE() << "no error";
    } catch (const vexa::vb::VbError& e) {
        EXPECT_EQ(e.number, 32755);
    }
}

TEST(WidgetPrompts, StartProcessReportsWhetherItStarted)
{
    WidgetPrompts prompts;
    EXPECT_TRUE(prompts.StartProcess(QStringLiteral("/bin/true")));
    EXPECT_FALSE(
        prompts.StartProcess(QStringLiteral("/nonexistent/Rollover.sh"), { QStringLiteral("x") }, true));
    EXPECT_FALSE(prompts.ShowHelp(QStringLiteral("Vexa2013.qch"), QStringLiteral("Company0.htm")));
    QString shown;
    prompts.setHelpViewer([&](const QString& file, const QString& topic) {
        shown = file + u'#' + topic;
        return true;
    });
    EXPECT_TRUE(prompts.ShowHelp(QStringLiteral("Vexa2013.qch"), QStringLiteral("Company0.htm")));
    EXPECT_EQ(shown, QStringLiteral("Vexa2013.qch#Company0.htm"));
}

namespace {
struct FilterCase {
    const char* vb;
    QStringList qt;
};
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << '"' << c.vb << '"';
}
} // namespace

class VbFilter : public testing::TestWithParam<FilterCase> { };

TEST_P(VbFilter, BecomesQtNameFilters)
{
    EXPECT_EQ(WidgetPrompts::nameFilters(QString::fromUtf8(GetParam().vb)), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(WidgetPrompts, VbFilter,
    testing::Values(FilterCase { "MS Excel (*.xls; *.xlsx) |*.xls; *.xlsx|",
                        { QStringLiteral("MS Excel (*.xls *.xlsx)") } },
        FilterCase { "Vexa DB Backup (*.bkp) |*.bkp| All Files (*.*) |*.*",
            { QStringLiteral("Vexa DB Backup (*.bkp)"), QStringLiteral("All Files (*)") } },
        FilterCase { "Text (plain) |*.txt|(*.csv)|*.csv",
            { QStringLiteral("Text (plain) (*.txt)"), QStringLiteral("(*.csv)") } },
        FilterCase { "Comma Separate Value (*.txt)", {} }, FilterCase { "", {} }));

TEST(Twips, FifteenTwipsAPixel)
{
    EXPECT_EQ(vexa::ui::twipsToPixels(1500), 100);
    EXPECT_EQ(vexa::ui::twipsToPixels(7), 0);
    EXPECT_EQ(vexa::ui::twipsToPixels(8), 1);
    EXPECT_EQ(vexa::ui::pixelsToTwips(100), 1500);
    EXPECT_EQ(vexa::ui::twipsRect(150, 300, 4500, 1500), QRect(10, 20, 300, 100));
}
