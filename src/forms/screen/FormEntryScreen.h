#pragma once
// The entry screen of a recipient form, one class for every form type: its boxes are built from the
// form's descriptor (column, control name, caption, kind, length and place), the payer and recipient
// blocks from its party columns. The list window drives it through EntryScreen; the user types into
// its boxes. Handlers read the boxes into FormValues, call the record module and word its answer.
#include "common/EntryScreen.h"
#include "forms/core/FormDescriptor.h"
#include "forms/core/FormValues.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vexa::ui {
class BlinkTimer;
}

class FormEntryScreen : public QWidget, public EntryScreen {
    Q_OBJECT
public:
    explicit FormEntryScreen(const vexa::forms::FormDescriptor& form, QWidget* parent = nullptr);
    ~FormEntryScreen() override;

    const vexa::forms::FormDescriptor& descriptor() const { return m_form; }
    // The box of that control name (descriptor boxes, party boxes and the hidden ones); null if none.
    QLineEdit* box(const QString& control) const;
    // The boxes as they stand, as the record module reads a form.
    vexa::forms::FormValues values() const;
    bool amountEntered() const { return m_amountEntered; }
    vexa::ui::BlinkTimer* blinkTimer() const { return Timer1; }

    // ---- EntryScreen ----
    QString formKey() const override { return m_form.key; }
    void SetCompInfo() override;
    void SetInfo() override;
    void SetSSN() override;
    void SetLineObj() override;
    void SetStateID() override;
    void DisplayDate() override { }
    void Insert() override;
    bool Update() override;
    void SaveNewEmp() override;
    void Clear() override;
    void ClearEmp() override;
    void ClearBoxes() override;
    void TaxCount() override;
    void DisplayCount() override;
    void HideAmount() override;
    void ShowAmount() override;
    QString shownTIN() const override;
    bool voidMarked() const override;
    QString companyID() const override;
    QString persID() const override;
    QString idClient() const override;
    void focusTIN() override;
    void focusAccount() override;
    QString boxText(const QString& control) const override;
    void setBoxText(const QString& control, const QString& text) override;
    void focusBox(const QString& control) override;
    void setTINLocked(bool locked) override;
    bool tinIsSSN() const override;

    // ---- controls that are not boxes ----
    QCheckBox* chkSSN;
    QComboBox* cboAmount;
    QLabel* lblSelect;
    QLabel* lblTaxCount;
    QLabel* lblRecordUpdated;
    QLabel* lblSSNMessage;
    QLabel* lblFormYear;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPartyBlock();
    void buildBoxes();
    void buildFixedTexts();
    void connectEvents();
    void Form_Load();
    void Form_Activate();
    void Timer1_Timer(int ticks);
    void cboAmount_Click(int index);
    void chkSSN_Click();
    void box_KeyPress(QWidget* control, int& keyAscii);
    void box_LostFocus(QWidget* control);
    void box_Click(QWidget* control);
    void tin_LostFocus();
    void state_LostFocus(const vexa::forms::StateLine& line);
    void stateId_LostFocus(const vexa::forms::StateLine& line);

    QLineEdit* addBox(const QString& control, const QString& column, const vexa::forms::BoxLayout& at);
    QLabel* addCaption(const QString& name, const QString& text, const vexa::forms::BoxLayout& at);
    void setBox(const QString& control, const QString& text);
    QString text(const QString& control) const;
    void show(const vexa::forms::FormValues& values);
    void showLoaded(const vexa::forms::FormKey& key);
    void FormatAmounts();
    void setTinKind();
    void composeCityLine(bool payer);
    bool readTempInfo(bool withRecipient);
    bool save(int mode);
    void status(const QString& text);
    void amountMessage(const QString& message);
    QString statePairMessage(const vexa::forms::StateLine& line) const;
    const vexa::forms::Box* boxOf(const QWidget* control) const;
    const vexa::forms::StateLine* stateLineOf(const QWidget* control, bool idBox) const;

    const vexa::forms::FormDescriptor& m_form;
    QHash<QString, QLineEdit*> m_boxes; // by control name
    QHash<QString, QString> m_columnOf; // control name -> form column
    QString m_currentSSN;
    int m_currentPersId = 0;
    bool m_amountEntered = false;
    bool m_stateRefused = false; // a state code was refused and the focus goes back to it
    vexa::ui::BlinkTimer* Timer1 = nullptr;
};
