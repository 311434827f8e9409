#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vexa::vb;

namespace {
struct DateText {
    const char16_t* text;
    QDate date; // invalid: not a date
};
void PrintTo(const DateText& c, std::ostream* os)
{
    *os << '"' << QString::fromUtf16(c.text).toStdString() << '"';
}
} // namespace

class DateCase : public testing::TestWithParam<DateText> { };

TEST_P(DateCase, ReadsUsAndIsoDates)
{
    const QString text = QString::fromUtf16(GetParam().text);
    const QDate expected = GetParam().date;
    EXPECT_EQ(IsDate(text), expected.isValid());
    if (expected.isValid()) {
        EXPECT_EQ(CDate(text), expected);
    } else {
        try {
            CDate(text);
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number, 13);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vb, DateCase,
    testing::Values(DateText { u"1/5/2013", QDate(2013, 1, 5) },
        DateText { u"12/31/2013", QDate(2013, 12, 31) }, DateText { u"01-05-2013", QDate(2013, 1, 5) },
        DateText { u"1/5/13", QDate(2013, 1, 5) }, DateText { u"1/5/29", QDate(2029, 1, 5) },
        DateText { u"1/5/30", QDate(1930, 1, 5) }, DateText { u"1/5/99", QDate(1999, 1, 5) },
        DateText { u"2013-01-05", QDate(2013, 1, 5) }, DateText { u" 2013-1-5 ", QDate(2013, 1, 5) },
        DateText { u"2013-01-05 10:15:00", QDate(2013, 1, 5) },
        DateText { u"1/5/2013 9:30 PM", QDate(2013, 1, 5) }, DateText { u"2/29/2012", QDate(2012, 2, 29) },
        DateText { u"2/29/2013", QDate() }, DateText { u"13/1/2013", QDate() },
        DateText { u"1/32/2013", QDate() }, DateText { u"", QDate() }, DateText { u"abc", QDate() },
        DateText { u"20130105", QDate() }, DateText { u"1/5/201", QDate() },
        DateText { u"1/5-2013", QDate() }, DateText { u"1/5/2013 25:00", QDate() }));

TEST(Vb, CDateTimeKeepsTheTime)
{
    EXPECT_EQ(CDateTime(QStringLiteral("1/5/2013 9:30 PM")), QDateTime(QDate(2013, 1, 5), QTime(21, 30)));
    EXPECT_EQ(
        CDateTime(QStringLiteral("2013-01-05 00:15:07")), QDateTime(QDate(2013, 1, 5), QTime(0, 15, 7)));
    EXPECT_EQ(DateFromSerial(41275), QDate(2013, 1, 1));
    EXPECT_EQ(DateSerialNumber(QDate(1899, 12, 31)), 1);
}

TEST(Vb, ClockCanBeReplacedAndRestored)
{
    const QDateTime fixed(QDate(2014, 1, 31), QTime(13, 5, 9));
    setClock([fixed] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Date(), QDate(2014, 1, 31));
    EXPECT_EQ(Time(), QStringLiteral("1:05:09 PM"));
    EXPECT_DOUBLE_EQ(Timer(), 13 * 3600 + 5 * 60 + 9);
    setClock(nullptr);
    EXPECT_LE(qAbs(Now().secsTo(QDateTime::currentDateTime())), 5);
}

namespace {
class PostedCounter : public QObject {
public:
    int received = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            ++received;
        return QObject::event(e);
    }
};
} // namespace

// Qt itself keeps input events back under ExcludeUserInputEvents; what is ours is that the guards
// nest and that other events still run.
TEST(Vb, ExcludeUserInputNestsAndDoEventsStillRunsPostedEvents)
{
    PostedCounter counter;
    {
        ExcludeUserInput outer;
        {
            ExcludeUserInput inner;
            EXPECT_TRUE(userInputExcluded());
        }
        EXPECT_TRUE(userInputExcluded());
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        DoEvents();
        EXPECT_EQ(counter.received, 1);
    }
    EXPECT_FALSE(userInputExcluded());
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    DoEvents();
    EXPECT_EQ(counter.received, 2);
}
