#include "printing/FormAlignmentStore.h"

#include "common/DbRoutines.h"

using namespace Qt::StringLiterals;

namespace taxprint {

namespace {

std::optional<AlignmentOffsets> readRow(const QString& formName)
{
    std::optional<AlignmentOffsets> out;
    DbRoutines::readSnap(u"SELECT UpDown, LeftRight, SecondForm FROM FormAlignment WHERE FormName = ?"_s,
        { formName }, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            out = AlignmentOffsets { DbRoutines::text(rs, u"UpDown"_s), DbRoutines::text(rs, u"LeftRight"_s),
                DbRoutines::text(rs, u"SecondForm"_s) };
        });
    return out;
}

} // namespace

std::optional<AlignmentOffsets> loadAlignment(const QString& formName)
{
    if (std::optional<AlignmentOffsets> row = readRow(formName))
        return row;
    DbRoutines::run(u"INSERT INTO FormAlignment (FormName, UpDown, LeftRight, SecondForm) "
                    "VALUES (?, '0.00', '0.00', '0.00')"_s,
        u"Fillup Alignment"_s, { formName });
    return readRow(formName);
}

bool saveAlignment(const QString& formName, const QString& upDown, const QString& leftRight,
    const std::optional<QString>& secondForm)
{
    QString sql = u"UPDATE FormAlignment SET "_s;
    QVariantList params;
    if (secondForm) {
        sql += u"SecondForm = ?, "_s;
        params << *secondForm;
    }
    sql += u"UpDown = ?, LeftRight = ? WHERE FormName = ?"_s;
    params << upDown << leftRight << formName;
    return DbRoutines::run(sql, u"Update FORM ALIGNMENT"_s, params);
}

} // namespace taxprint
