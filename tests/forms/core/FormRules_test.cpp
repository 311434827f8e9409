// The default rules a save judges a form by, the key read from a screen's hidden boxes, and the
// apostrophe conversion of print and export copies, on the 1099-MISC's descriptor.
#include "forms/core/FormRegistry.h"
#include "forms/core/FormValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

const FormDescriptor& misc()
{
    return *findForm(u"1099MISC"_s);
}

FormValues valuesOf(const std::vector<std::pair<QString, QString>>& columns)
{
    FormValues values;
    for (const auto& [column, text] : columns)
        values.set(column, text);
    return values;
}

TEST(FormRules, FinishedAndAmountRuleOnTheBoxesAsTheyAre)
{
    const struct {
        std::vector<std::pair<QString, QString>> boxes;
        bool finished;
        bool amountRule;
    } cases[] = {
        { {}, false, false },
        { { { u"RENTS"_s, u"0.00"_s } }, true, true }, // the text as shown: "0.00" counts
        { { { u"RENTS"_s, u"0"_s }, { u"ROYALTY"_s, u"0"_s } }, false, true },
        { { { u"nonee_com"_s, u"8,640.00"_s } }, true, true }, // column names ignore case
        { { { u"POSSESSION"_s, u"Guam"_s } }, false, true }, // a text box counts, is no amount
        { { { u"FEDTX_WH"_s, u"120.00"_s } }, false, false }, // withholding alone is no amount
        { { { u"STATEINC1"_s, u"500.00"_s } }, true, false },
        { { { u"STATETX1"_s, u"20.00"_s } }, false, false }, { { { u"CORRECTED"_s, u"X"_s } }, true, true },
        { { { u"VOID"_s, u"X"_s } }, false, true },
        { { { u"RENTS"_s, u"  "_s } }, true, false }, // blanks: finished by the text, yet no amount
    };
    for (const auto& c : cases) {
        const FormValues values = valuesOf(c.boxes);
        const QString shown
            = c.boxes.empty() ? u"(none)"_s : c.boxes.front().first + u"="_s + c.boxes.front().second;
        EXPECT_EQ(defaultRules().isFinished(misc(), values), c.finished) << shown.toStdString();
        EXPECT_EQ(defaultRules().meetsAmountRule(misc(), values), c.amountRule) << shown.toStdString();
    }
}

TEST(FormKey, ReadFromTheScreensBoxes)
{
    const struct {
        const char16_t *company, *pers, *client;
        std::optional<FormKey> key;
    } cases[] = {
        { u"1", u"2", u"3", FormKey { 1, 2, u"3"_s } },
        { u" 12 ", u"7", u" 1 ", FormKey { 12, 7, u"1"_s } },
        { u"1", u"", u"1", std::nullopt },
        { u"1", u"2.5", u"1", std::nullopt },
        { u"1 OR 1=1", u"2", u"1", std::nullopt },
        { u"x", u"2", u"1", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormKey::fromText(QString::fromUtf16(c.company), QString::fromUtf16(c.pers),
                      QString::fromUtf16(c.client)),
            c.key)
            << QString::fromUtf16(c.company).toStdString() << "/" << QString::fromUtf16(c.pers).toStdString();

    EXPECT_TRUE((FormKey { 1, 2, u"1"_s }).hasForm());
    EXPECT_FALSE((FormKey { 1, 2, u" "_s }).hasForm());
    EXPECT_FALSE((FormKey { 0, 2, u"1"_s }).hasRecipient());
    EXPECT_FALSE((FormKey { 1, 0, u"1"_s }).hasRecipient());
}

TEST(FormDescriptor, PrintCopiesCarryApostrophes)
{
    const struct {
        const char16_t *column, *stored, *printed;
    } cases[] = {
        { u"P_NAME", u"Ann\"s Cabinets", u"Ann's Cabinets" },
        { u"r_lname", u"O\"Quenby", u"O'Quenby" },
        { u"R_ADDR", u"1 King\"s Row", u"1 King's Row" },
        { u"R_CSZ", u"Coeur d\"Alene, ID 83814", u"Coeur d'Alene, ID 83814" },
        { u"POSSESSION", u"Cote d\"Ivoire", u"Cote d'Ivoire" },
        // Columns stored as typed are copied as stored, whatever they hold.
        { u"R_MNAME", u"\"", u"\"" },
        { u"R_SUFFIX", u"J\"r", u"J\"r" },
        { u"ACCT_NO", u"A\"1", u"A\"1" },
        { u"RENTS", u"1\"", u"1\"" },
        { u"R_SSN", u"\"", u"\"" },
        { u"P_PHONE", u"\"", u"\"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(misc().printValue(QString::fromUtf16(c.column), QString::fromUtf16(c.stored)),
            QString::fromUtf16(c.printed))
            << QString::fromUtf16(c.column).toStdString();
}

} // namespace

// A box is found by its column without regard to case, as QString::compare tells it, on every form:
// the first box whose column compares equal, or none.
TEST(FormDescriptor, FindsABoxByItsColumnWithoutRegardToCase)
{
    for (const FormDescriptor& form : allForms()) {
        // Letters outside ASCII (a long s, a dotless i) fold as Qt folds them.
        QStringList probes { u"RENTS"_s, u"rent"_s, u"RENT\u017F"_s, u"BOX1"_s, u"b\u0131x1"_s, QString() };
        for (const Box& box : form.boxes)
            probes << box.column << box.column.toLower() << box.column + u"_"_s
                   << box.column.left(1).toLower() + box.column.mid(1);
        for (const QString& probe : probes) {
            const auto first = std::find_if(form.boxes.begin(), form.boxes.end(),
                [&](const Box& box) { return box.column.compare(probe, Qt::CaseInsensitive) == 0; });
            EXPECT_EQ(form.findBox(probe), first == form.boxes.end() ? nullptr : &*first)
                << form.key.toStdString() << " " << probe.toStdString();
        }
    }
}

// A column is one column whatever the case its name is written in, as QString::toUpper tells names
// apart, on every path that sets or reads it; a column never set reads as no text at all.
TEST(FormValues, AColumnIsOneColumnInAnyCase)
{
    // Letters outside ASCII (a long s, a dotless i, an accented e) fold as Qt folds them.
    const QStringList names { u"TXTNAME"_s, u"txtName"_s, u"txtname"_s, u"TXTNAMe"_s, u"TXTNAM"_s,
        u"TXTNAME_"_s, u"S"_s, u"s"_s, u"\u017F"_s, u"I"_s, u"\u0131"_s, u"i"_s, u"CAF\u00C9"_s,
        u"caf\u00E9"_s, u"CAFE"_s, u"TXTNAMEa"_s, u"TXTNAMEA"_s, u"`{@["_s, u"`{@[AZ"_s, u"az_Z"_s, u"AZ_Z"_s,
        u"ABCD\u0101"_s, u"ABCD\u0100"_s };
    for (const QString& set : names) {
        FormValues values;
        values.set(set, u"held"_s);
        for (const QString& read : names) {
            const bool same = set.toUpper() == read.toUpper();
            EXPECT_EQ(values.has(read), same) << set.toStdString() << " " << read.toStdString();
            EXPECT_EQ(values.value(read), same ? u"held"_s : QString())
                << set.toStdString() << " " << read.toStdString();
            EXPECT_EQ(values.value(read).isNull(), !same) << set.toStdString() << " " << read.toStdString();
        }
        // Set again under another case, the column holds the later text.
        values.set(set.toLower(), u"later"_s);
        EXPECT_EQ(values.value(set), u"later"_s) << set.toStdString();
    }
}

// A name asked for again, by the same text or another, reads the column as it stands now: after
// other columns were set, after its own was set, after the text of the name changed, in a copy and
// after an assignment; and among more names than a form has, each reads its own column.
TEST(FormValues, ANameAskedAgainReadsTheColumnAsItStandsNow)
{
    FormValues values;
    const QString name = u"BOX1"_s;
    EXPECT_TRUE(values.value(name).isNull());
    EXPECT_FALSE(values.has(name));
    values.set(u"BOX2"_s, u"two"_s);
    EXPECT_FALSE(values.has(name));
    values.set(name, u"one"_s);
    EXPECT_EQ(values.value(name), u"one"_s);
    EXPECT_EQ(values.value(u"box1"_s), u"one"_s);
    values.set(u"Box1"_s, u"again"_s);
    EXPECT_EQ(values.value(name), u"again"_s);

    // The same text object, its characters changed, names another column.
    QString changing = u"BOX1"_s;
    EXPECT_EQ(values.value(changing), u"again"_s);
    changing[3] = u'2';
    EXPECT_EQ(values.value(changing), u"two"_s);
    changing.chop(1);
    EXPECT_FALSE(values.has(changing));

    FormValues copy = values;
    copy.set(name, u"copied"_s);
    copy.set(u"BOX3"_s, u"three"_s);
    EXPECT_EQ(values.value(name), u"again"_s);
    EXPECT_FALSE(values.has(u"BOX3"_s));
    EXPECT_EQ(copy.value(name), u"copied"_s);
    FormValues assigned;
    assigned.set(u"BOX3"_s, u"own"_s);
    EXPECT_EQ(assigned.value(u"BOX3"_s), u"own"_s);
    assigned = values;
    EXPECT_FALSE(assigned.has(u"BOX3"_s));
    EXPECT_EQ(assigned.value(name), u"again"_s);
    FormValues moved = std::move(copy);
    EXPECT_EQ(moved.value(u"BOX3"_s), u"three"_s);

    FormValues many;
    QStringList names;
    for (int i = 0; i < 2000; ++i)
        names << u"COL%1"_s.arg(i);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < names.size(); i += 2)
            many.set(names.at(i), QString::number(i + round));
        for (int i = 0; i < names.size(); ++i)
            ASSERT_EQ(many.value(names.at(i)), i % 2 ? QString() : QString::number(i + round)) << i;
    }
}
