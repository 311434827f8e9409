/*
 * Carries one value between a control and SQL. The display code picks which control property is
 * read or written, and the field type picks how the value is shaped for a statement. PutData and
 * GetData move the shown text, while GetDataValue tests typed text and returns it as SQL text with
 * a bound form. SetField has to run first, because reading a control that is not there raises an
 * error. The prior value is a separate snapshot, changed only by its own methods.
 */
#include "common/binding/CFormFld.h"

#include "common/morvconst.h"
#include "platform/db/TableDef.h"

#include <cmath>

using morvconst::DataLength;
using namespace SqlHelp;

namespace {

// Answers -1 for a fraction or for a size of a million and more, so the switches fall to their
// default branch: 8.0 gives 8, 1.5 gives -1. The size limit also keeps the cast to int in range.
int wholeCode(double v)
{
    return v == std::floor(v) && std::abs(v) < 1e6 ? int(v) : -1;
}

} // namespace

int CFormFld::ftype() const
{
    return wholeCode(m_ftype);
}

int CFormFld::display() const
{
    return wholeCode(m_display);
}

vexa::ui::BoundControl& CFormFld::control() const
{
    if (!m_control)
        throw vexa::vb::VbError(vexa::vb::vbErrObjectNotSet);
    return *m_control;
}

void CFormFld::SetField(const QString& strFName, double nFType, bool bKey, double nDisplayType,
    std::unique_ptr<vexa::ui::BoundControl> pControl, const std::optional<QString>& vTrue,
    const std::optional<QString>& vFalse)
{
    m_name = strFName;
    m_ftype = nFType;
    m_key = bKey;
    m_display = nDisplayType;
    m_control = std::move(pControl);
    // Texts left out keep the members as they were, which is empty on a new field; GetDataValue
    // then uses 0 and -1 for a check box.
    if (vTrue) {
        m_true = *vTrue;
        if (vFalse)
            m_false = *vFalse;
    }
}

SqlValue CFormFld::GetDataValue() const
{
    // A control whose window is gone gives nothing, so no statement writes it.
    if (m_control && !m_control->alive())
        return {};
    const int d = display();
    const int ft = ftype();
    QString raw;
    switch (d) {
    case DTEXT:
    case DLIST:
        raw = TestedValue(control().text(), ft);
        break;
    case DBUTTON:
    case DCAPTION:
        raw = TestedValue(control().caption(), ft);
        break;
    case DCHECK: {
        // The program's own true and false texts are used only as a pair.
        const bool pair = DataLength(m_false) >= 1;
        if (control().value() == 0)
            raw = pair ? m_false : QStringLiteral("0");
        else
            raw = pair ? m_true : QStringLiteral("-1");
        break;
    }
    case DPICTURE:
        return TextValue(m_imageName);
    case DAMOUNTCAPTION:
        // Checked like every other typed value, so a caption cannot change the statement.
        if (ft != ftAmount)
            return {};
        return PlainValue(TestedValue(control().caption(), ft), QStringLiteral("0.00"));
    default:
        return {};
    }

    switch (ft) {
    case ftText:
        return TextValue(raw);
    case ftDate:
        return DateValue(raw);
    case ftMoney:
        return MoneyValue(raw, QString());
    case ftNumber:
        return PlainValue(raw, QStringLiteral("0"));
    case ftAmount: {
        QString empty = QStringLiteral("0");
        if (d == DTEXT || d == DLIST)
            empty = QStringLiteral("NULL");
        else if (d == DBUTTON || d == DCAPTION)
            empty = QStringLiteral("0.00");
        return PlainValue(raw, empty);
    }
    default:
        return PlainValue(raw, QStringLiteral("NULL"));
    }
}

QString CFormFld::GetData() const
{
    switch (display()) {
    case DTEXT:
    case DLIST:
        return control().text();
    case DCHECK:
        return control().value() == 0 ? m_false : m_true;
    default:
        return {};
    }
}

void CFormFld::PutData(const QString& strData)
{
    QString value = strData;
    // Only the exact text 0 means false here, so an empty text becomes the true text. Lists and
    // check boxes below compare strData itself and ignore this translation.
    if (ftype() == ftYesNo)
        value = strData != u"0" ? m_true : m_false;

    switch (display()) {
    case DTEXT:
        control().setText(value);
        break;
    // An amount caption is read from the caption, so it is loaded there too.
    case DBUTTON:
    case DCAPTION:
    case DAMOUNTCAPTION:
        control().setCaption(value);
        break;
    case DLIST: {
        vexa::ui::BoundControl& list = control();
        // Deselecting first means a text without a matching entry leaves nothing selected instead
        // of the previous record's entry. With duplicate entries the first one wins.
        list.setListIndex(-1);
        const int n = list.listCount();
        for (int i = 0; i < n; ++i) {
            if (list.listItem(i) == strData) {
                list.setListIndex(i);
                break;
            }
        }
        break;
    }
    case DPICTURE:
        if (DataLength(strData) >= 1) {
            // The name is kept only when setPicture answers true, so a failed load leaves no file
            // name for GetDataValue to write.
            m_imageName = control().setPicture(strData) ? strData : QString();
        } else {
            control().clearPicture();
            m_imageName.clear();
        }
        break;
    case DCHECK:
        control().setValue(DataLength(m_true) == 0 ? strData == u"True" : strData == m_true);
        break;
    default:
        break;
    }
}

QString CFormFld::PriorValue() const
{
    return ftype() == ftText ? vexa::db::quoteText(m_prior) : m_prior;
}

bool CFormFld::ResetPriorValue()
{
    m_prior = GetData();
    return true;
}

void CFormFld::SetImageName(const QString& strImageName)
{
    m_imageName = display() == DPICTURE ? strImageName : QStringLiteral("''");
}
