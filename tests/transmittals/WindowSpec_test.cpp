#include "TransmittalFixture.h"

#include "forms/core/FormRegistry.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"

#include <QSet>

using namespace Qt::StringLiterals;
using vexa::ui::ControlKind;
using vexa::ui::Typing;
using vexa::ui::WindowControl;
using vexa::ui::WindowSpec;

namespace {

class WindowSpecTest : public vexa::test::TransmittalFixture {
protected:
    QSet<QString> columnsOf(const QString& table)
    {
        QSet<QString> out;
        std::unique_ptr<vexa::db::Recordset> rs
            = handle().OpenRecordset(u"PRAGMA table_info([%1])"_s.arg(table), vexa::db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(1).toString().toUpper();
        return out;
    }
};

// Each window's description holds together: its controls' names are unique, Tab reaches boxes and lists of
// the window, each once; the columns its boxes show are columns of the stored row; a mark group has
// more than one mark, and only marks typed as marks belong to one.
TEST_F(WindowSpecTest, EachWindowHoldsTogether)
{
    struct Case {
        const WindowSpec& spec;
        const char16_t* table; // the stored row's table; empty: the window binds no box by its description
    };
    const Case cases[] = {
        { modW3::w3Window(), u"W3" },
        { modW3C::w3cWindow(), u"W3C" },
        { mod1096::window1096(), u"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec.name.toStdString());
        QSet<QString> names;
        for (const WindowControl& control : c.spec.controls) {
            if (control.name.isEmpty())
                continue;
            EXPECT_FALSE(names.contains(control.name)) << control.name.toStdString();
            names << control.name;
        }
        QSet<QString> tabbed;
        for (const QString& name : c.spec.tabOrder) {
            const WindowControl* control = c.spec.find(name);
            ASSERT_TRUE(control) << name.toStdString();
            EXPECT_NE(control->kind, ControlKind::Caption) << name.toStdString();
            EXPECT_NE(control->kind, ControlKind::Hidden) << name.toStdString();
            EXPECT_FALSE(tabbed.contains(name)) << name.toStdString();
            tabbed << name;
        }
        const QString table = QString::fromUtf16(c.table);
        const QSet<QString> columns = table.isEmpty() ? QSet<QString>() : columnsOf(table);
        for (const WindowControl* control : c.spec.boundBoxes()) {
            EXPECT_FALSE(table.isEmpty()) << control->name.toStdString();
            EXPECT_TRUE(columns.contains(control->column.toUpper()))
                << control->name.toStdString() << " " << control->column.toStdString();
        }
        for (const WindowControl& control : c.spec.controls) {
            if (control.group.isEmpty())
                continue;
            EXPECT_EQ(control.typing, Typing::Mark) << control.name.toStdString();
            EXPECT_GT(c.spec.group(control.group).size(), 1) << control.group.toStdString();
        }
    }
}

// The 1096 window has a box for every form type the 1096 reports, in the paper's order, and
// forgets as its type only the form types it has no box for.
TEST_F(WindowSpecTest, The1096BoxesFollowTheRegistry)
{
    const WindowSpec& spec = mod1096::window1096();
    QStringList keys;
    for (const mod1096::FormTypeBox& box : mod1096::formTypeBoxes()) {
        keys << box.key;
        const WindowControl* control = spec.find(box.control);
        ASSERT_TRUE(control) << box.control.toStdString();
        EXPECT_EQ(control->maxLength, 1);
    }
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        const bool reported = form.group1096.reported();
        EXPECT_EQ(keys.contains(form.key), reported);
        EXPECT_EQ(mod1096::noFormTypeOf1096(form.key), !reported);
    }
    EXPECT_EQ(keys.mid(0, 6),
        (QStringList { u"W2G"_s, u"1097BTC"_s, u"1098"_s, u"1098C"_s, u"1098E"_s, u"1098T"_s }));
    for (const QString& key : { u"1097BTC"_s, u"1098C"_s, u"1099K"_s, u""_s, u"NOSUCH"_s })
        EXPECT_FALSE(mod1096::noFormTypeOf1096(key)) << key.toStdString();
    EXPECT_TRUE(mod1096::typeNotShown(u"1097BTC"_s));
    EXPECT_TRUE(mod1096::typeNotShown(u"1099K"_s));
    EXPECT_FALSE(mod1096::typeNotShown(u"1098C"_s));
    EXPECT_FALSE(mod1096::typeNotShown(u"1099MISC"_s));
}

} // namespace
