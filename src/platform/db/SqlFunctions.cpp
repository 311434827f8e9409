#include "platform/db/SqlFunctions.h"

#include "platform/vb/vb.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace vexa::db {
namespace {

// NULL in, NULL out for every function but Nz and IIf: a query over empty columns then sums and
// compares as SQL does, instead of failing the whole statement.

QString textArg(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}
bool isNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// A number argument as VB converts it: numbers as they are, text through CDbl (error 13 when it
// is not numeric).
double numberArg(sqlite3_value* v)
{
    if (isNumber(v))
        return sqlite3_value_double(v);
    return vexa::vb::CDbl(textArg(v));
}

qint64 intArg(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    return vexa::vb::CLng(numberArg(v));
}

// Text of a value as VB's implicit conversion gives it (numbers through CStr).
QString stringArg(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return vexa::vb::CStr(sqlite3_value_double(v));
    default:
        return textArg(v);
    }
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, qint64(d));
    else
        sqlite3_result_double(ctx, d);
}

// Runs `body`, turning a VB error into an SQL error whose text the Jet error table recognises.
template <typename F> void guarded(sqlite3_context* ctx, F body)
{
    try {
        body();
    } catch (const vexa::vb::VbError& e) {
        const QByteArray msg = QStringLiteral("VB error %1: %2").arg(e.number).arg(e.description).toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
    }
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (isNumber(argv[0]))
        return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    sqlite3_result_double(ctx, vexa::vb::Val(textArg(argv[0])));
}

// The cents of a stored integer, of empty text or of plain amount text ("-1234.5": a sign, up to 15
// digits, up to two decimals; no blanks), as fnCents below reads them; none for anything else.
std::optional<qint64> plainCents(sqlite3_value* v)
{
    constexpr qint64 kLargest = 999'999'999'999'999; // 15 digits: cents still fit with room
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER) {
        const qint64 n = sqlite3_value_int64(v);
        if (n > kLargest || n < -kLargest)
            return std::nullopt;
        return n * 100;
    }
    if (type != SQLITE_TEXT)
        return std::nullopt;
    const auto* p = sqlite3_value_text(v);
    const auto* end = p + sqlite3_value_bytes(v);
    if (p == end)
        return 0; // no number at all reads as none, which counts 0
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    qint64 whole = 0;
    int digits = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p, ++digits)
        whole = whole * 10 + (*p - '0');
    if (digits == 0 || digits > 15)
        return std::nullopt;
    qint64 cents = whole * 100;
    if (p < end && *p == '.') {
        ++p;
        int decimals = 0;
        for (qint64 scale = 10; p < end && *p >= '0' && *p <= '9' && decimals < 2;
             ++p, ++decimals, scale /= 10)
            cents += (*p - '0') * scale;
    }
    if (p != end)
        return std::nullopt;
    return negative ? -cents : cents;
}

// An amount in whole cents, so that SUM(CENTS(col)) totals exactly where SUM(Val(col)) adds
// doubles. Text reads as vexa::vb::AmountCents reads a box (no leading number counts 0, as Val
// gives 0); a stored number reads from its 15-digit decimal form, as VB shows it.
void fnCents(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // Totals call this once per amount of every form: the plain amounts the program stores read
    // here without building a string; anything else goes the whole way below.
    if (const std::optional<qint64> cents = plainCents(argv[0]))
        return sqlite3_result_int64(ctx, *cents);
    guarded(ctx, [&] {
        const QString text = sqlite3_value_type(argv[0]) == SQLITE_FLOAT
            ? QString::number(sqlite3_value_double(argv[0]), 'g', 15)
            : stringArg(argv[0]);
        sqlite3_result_int64(ctx, vexa::vb::AmountCents(text).value_or(0));
    });
}

// VB's truth of a value: numbers other than 0; text "True"/"False" or numeric text; Null false.
bool truth(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT:
        return sqlite3_value_double(v) != 0.0;
    default: {
        const QString s = vexa::vb::Trim(textArg(v));
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return vexa::vb::CDbl(s) != 0.0;
    }
    }
}

// Both branches were evaluated as arguments before the call, as VB's IIf evaluates them.
void fnIIf(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] { sqlite3_result_value(ctx, truth(argv[0]) ? argv[1] : argv[2]); });
}

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (!isNull(argv[0]))
        return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    guarded(ctx, [&] { resultNumber(ctx, vexa::vb::Int(numberArg(argv[0]))); });
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        resultText(ctx, vexa::vb::Mid(stringArg(argv[0]), intArg(argv[1]), argc > 2 ? intArg(argv[2]) : -1));
    });
}

void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] { resultText(ctx, vexa::vb::Left(stringArg(argv[0]), intArg(argv[1]))); });
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] { resultText(ctx, vexa::vb::Right(stringArg(argv[0]), intArg(argv[1]))); });
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, vexa::vb::Len(stringArg(argv[0])));
}

void fnTrim(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // Plain ASCII text (most stored text) loses its blanks in place; the same text as below.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const char* end = p + sqlite3_value_bytes(argv[0]);
        if (std::all_of(p, end, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            while (p < end && *p == ' ')
                ++p;
            while (end > p && end[-1] == ' ')
                --end;
            return sqlite3_result_text(ctx, p, int(end - p), SQLITE_TRANSIENT);
        }
    }
    resultText(ctx, vexa::vb::Trim(stringArg(argv[0])));
}

void fnUCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vexa::vb::UCase(stringArg(argv[0])));
}

// InStr(s1, s2) or InStr(start, s1, s2); text compares case-sensitively, as VB's default.
void fnInStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        if (argc == 2)
            sqlite3_result_int64(ctx, vexa::vb::InStr(stringArg(argv[0]), stringArg(argv[1])));
        else
            sqlite3_result_int64(
                ctx, vexa::vb::InStr(intArg(argv[0]), stringArg(argv[1]), stringArg(argv[2])));
    });
}

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, stringArg(argv[0]));
}

void fnCLng(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
            sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        else if (isNumber(argv[0]))
            sqlite3_result_int64(ctx, vexa::vb::CLng(sqlite3_value_double(argv[0])));
        else
            sqlite3_result_int64(ctx, vexa::vb::CLng(textArg(argv[0])));
    });
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] { sqlite3_result_double(ctx, numberArg(argv[0])); });
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString fmt = argc > 1 && !isNull(argv[1]) ? textArg(argv[1]) : QString();
    guarded(ctx, [&] {
        if (isNumber(argv[0]))
            resultText(ctx, vexa::vb::Format(sqlite3_value_double(argv[0]), fmt));
        else
            resultText(ctx, vexa::vb::Format(textArg(argv[0]), fmt));
    });
}

struct Function {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

const Function kFunctions[] = {
    { "Val", 1, fnVal },
    { "IIf", 3, fnIIf },
    { "Nz", 1, fnNz },
    { "Nz", 2, fnNz },
    { "Int", 1, fnInt },
    { "Mid", 2, fnMid },
    { "Mid", 3, fnMid },
    { "Left", 2, fnLeft },
    { "Right", 2, fnRight },
    { "Len", 1, fnLen },
    { "Trim", 1, fnTrim },
    { "UCase", 1, fnUCase },
    { "InStr", 2, fnInStr },
    { "InStr", 3, fnInStr },
    { "CStr", 1, fnCStr },
    { "CLng", 1, fnCLng },
    { "CDbl", 1, fnCDbl },
    { "Format", 1, fnFormat },
    { "Format", 2, fnFormat },
    { "CENTS", 1, fnCents },
};

} // namespace

void registerVbFunctions(sqlite3* db)
{
    // Registering IIf replaces SQLite's own iif(), which evaluates only the branch it returns.
    for (const Function& f : kFunctions)
        sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
            nullptr, f.fn, nullptr, nullptr, nullptr);
}

} // namespace vexa::db
