#pragma once
// One bound field of a CForm: a control registered under a field name, with the field type that
// says how its value is written into SQL and the display type that says which property of the
// control carries it.
#include "common/binding/SqlHelp.h"
#include "platform/prompts/BoundControl.h"

#include <QString>

#include <memory>
#include <optional>

// Display type codes: which property of the control carries the value.
enum DisplayType : int {
    DTEXT = 1, // Text of a text box
    DBUTTON = 2, // Caption of a button or label
    DCHECK = 3, // Value of a check box
    DPICTURE = 4, // a picture loaded from a file; the file name is the value
    DLIST = 5, // Text of a combo box; loading selects the entry
    DCAPTION = 6, // Caption
    DAMOUNTCAPTION = 8, // an amount shown as a caption
};

class CFormFld {
public:
    // The control's value as SQL text.
    QString GetDataSql() const { return GetDataValue().text; }
    // The same value with its bound form.
    SqlHelp::SqlValue GetDataValue() const;
    // The control's value as shown.
    QString GetData() const;
    void PutData(const QString& strData);
    // `vFalse` is kept only together with `vTrue`.
    void SetField(const QString& strFName, double nFType, bool bKey, double nDisplayType,
        std::unique_ptr<vexa::ui::BoundControl> pControl, const std::optional<QString>& vTrue = {},
        const std::optional<QString>& vFalse = {});
    // Between apostrophes (quotes doubled) for a text field.
    QString PriorValue() const;
    void setPriorValue(const QString& strPriorValue) { m_prior = strPriorValue; }
    bool ResetPriorValue();
    void ClearPriorValue() { m_prior.clear(); }
    bool Key() const { return m_key; }
    void setKey(bool bKey) { m_key = bKey; }
    void SetImageName(const QString& strImageName);

    QString FName() const { return m_name; }
    double FType() const { return m_ftype; }
    double DisplayType() const { return m_display; }
    QString ImageName() const { return m_imageName; }
    vexa::ui::BoundControl* Control() const { return m_control.get(); }

private:
    vexa::ui::BoundControl& control() const;
    // Only whole codes have a meaning; any other value is "none of them".
    int ftype() const;
    int display() const;

    QString m_name;
    double m_ftype = 0;
    bool m_key = false;
    double m_display = 0;
    QString m_prior;
    std::unique_ptr<vexa::ui::BoundControl> m_control;
    QString m_false;
    QString m_true;
    QString m_imageName;
};
