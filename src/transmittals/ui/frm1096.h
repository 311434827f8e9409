#pragma once
// The 1096 window "Tax Form 1096": the transmittal of one payer (the list window's) for one form type
// and one filing method, laid out like the paper form. Marking a form-type box saves what was shown,
// brings the payer's paper row of the type in step with its forms, shows it and has the list window
// list the type's recipients; the method box shows the stored electronic row or both methods'
// figures. The list window's Save stores the window (TransmittalScreen).
#include "common/TransmittalScreen.h"
#include "transmittals/mod1096.h"
#include "transmittals/ui/TransmittalBoxes.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class CForm;
class DataListWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;

namespace vexa::ui {
class BlinkTimer;
class BuiltWindow;
} // namespace vexa::ui

class frm1096 : public QWidget, public TransmittalScreen {
    Q_OBJECT
public:
    explicit frm1096(QWidget* parent = nullptr);
    ~frm1096() override;

    // ---- what the list window asks ----
    // Empties the payer, contact, totals and final-return boxes.
    void Clear1096();
    // Keeps the chosen payer's name.
    void SetName1096(const QString& name) { m_payerName = name; }
    // Saves what the window shows; true when the 1096 row was saved.
    bool Update1096();

    // ---- TransmittalScreen ----
    void clearTransmittal() override;
    void takePayer(const QString& payerText) override;
    // True when stored: the row, or the contact details alone where the window shows no row to store.
    bool saveTransmittal() override;
    void keepShown() override;
    bool edited() const override;
    QString keptName() const override { return m_typed.keptName(); }

    // The form-type boxes, in the window's order.
    using FormTypeBox = mod1096::FormTypeBox;
    static const QList<FormTypeBox>& formTypeBoxes();
    QLineEdit* formTypeBox(const QString& key) const;

    // ---- controls ----
    QLabel* lblFormYear;
    QLineEdit* txtPayer;
    QLineEdit* txtPayer2;
    QLineEdit* txt_E_Address;
    QLineEdit* txt_E_Address2;
    QLineEdit* txt_E_CSZ;
    QLabel* lblWarning;
    QLineEdit* txtContact;
    QLineEdit* txtPhone;
    QLineEdit* txtEmail;
    QLineEdit* txtFax;
    QLineEdit* txtFedID;
    QLineEdit* txtSSN;
    QLineEdit* txtForms;
    QLineEdit* txtFedTax;
    QLineEdit* txtAmount;
    QLineEdit* chkFinal;
    QList<QLineEdit*> typeBoxes; // in the order of formTypeBoxes()
    QComboBox* cboMethod;
    QLabel* lblRecordUpdated;
    vexa::ui::BlinkTimer* Timer1;
    // hidden
    QLineEdit* txtCompFedID;
    QLineEdit* txtTax;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // ---- handlers ----
    void Form_Activate();
    void Form_Deactivate();
    void cboMethod_Click();
    void formTypeBox_Click(int index);
    void formTypeBox_KeyPress(int index, int& key);
    void Timer1_Timer(int ticks);

    // ---- steps ----
    void ClearFormTypeBoxes();
    void Check1096FormType();
    void Load1096IntoTemp(const QString& key);
    void showAllMethods(const QString& key);
    void showWorkRow(const QString& key, mod1096::FilingMethod method, const mod1096::Shown1096& shown);
    void Update1096Email();
    void ListPayeesFor1096();
    void SetLineObj1096(const QHash<QString, QVariant>& row);
    void FormatAmounts();
    mod1096::Screen1096 readScreen() const;
    // Update1096's checks and save: nothing when refused before anything was stored.
    std::optional<mod1096::SaveResult> store();
    // What a save that stored the contact alone tells the user.
    QString contactOnlyWords() const;
    // Why the window shows no 1096 its save could store; none while it shows one.
    std::optional<vexa::transmittals::ui::NothingToSave> nothingShown() const;
    void watchFrame();

    DataListWindow* list() const;
    QString listPayerText() const;
    std::optional<int> payer() const;

    std::unique_ptr<vexa::ui::BuiltWindow> m_built;
    std::unique_ptr<CForm> LineObj;
    QString m_payerName; // PayerName
    mod1096::FilingMethod m_method
        = mod1096::FilingMethod::Paper; // the method the boxes and the method box chose
    // The form type and method of the row the window shows, which a save writes.
    QString m_shownKey;
    mod1096::FilingMethod m_shownMethod = mod1096::FilingMethod::Paper;
    QPointer<QMdiSubWindow> m_watchedFrame;
    bool m_active = false;
    // The boxes the save stores, and the method box, as last shown.
    vexa::transmittals::ui::TypedBoxes m_typed;
    int m_keptMethodEntry = -1;
};
