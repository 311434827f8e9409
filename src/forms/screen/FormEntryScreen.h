#pragma once
// The entry screen of a recipient form, one class for every form type: its boxes are built from the
// form's descriptor (column, control name, caption, kind, length and place), the payer and recipient
// blocks from its party columns. The list window drives it through EntryScreen; the user types into
// its boxes. Handlers read the boxes into FormValues, call the record module and word its answer.
#include "forms/core/FormValues.h"
#include "forms/records/TinReader.h"
#include "forms/screen/EntryScreenBase.h"

#include <QKeySequence>

class QCheckBox;

class FormEntryScreen : public EntryScreenBase {
    Q_OBJECT
public:
    explicit FormEntryScreen(const vexa::forms::FormDescriptor& form,
        const vexa::forms::FormRules& rules = vexa::forms::defaultRules(), QWidget* parent = nullptr);
    ~FormEntryScreen() override;

    // ---- EntryScreen ----
    void SetCompInfo() override;
    void SetInfo() override;
    void SetLineObj() override;
    void DisplayDate() override;
    void Clear() override;
    void ClearEmp() override;
    void ClearBoxes() override;
    void showBoxes(const QStringList& texts) override;
    void HideAmount() override;
    void ShowAmount() override;
    bool tinIsSSN() const override;
    void setTINLocked(bool locked) override;

    // The SSN/FID box's access key, the same under either caption and used by nothing else on the
    // screen, the list window or the main window's menus. The box is off the Tab chain (Space on it
    // would reshape the TIN): the key turns it over and leaves the focus where it was, so the digits
    // typed next go on into the TIN.
    static QKeySequence kindKey() { return QKeySequence(Qt::ALT | Qt::Key_K); }

    // ---- controls that are not boxes ----
    QCheckBox* chkSSN;
    QComboBox* cboAmount;
    QLabel* lblSelect;

protected:
    QComboBox* formChooser() const override { return cboAmount; }
    QComboBox* codeList(const QString& control) const override { return m_codeLists.value(control); }
    void connectEvents() override;
    bool passesChecks(const vexa::forms::FormRecords::SaveRequest& request) const override;
    std::optional<vexa::forms::FormKey> store(const vexa::forms::FormRecords::SaveRequest& request) override;
    void FormatAmounts() override;
    void showLoaded(const vexa::forms::FormKey& key) override;
    // The SSN of another person the form names (the insured's) is pasted as the recipient's is.
    bool holdsFurtherSsn(const QLineEdit* edit) const override;
    // The number's test names the box of the number it refused: the recipient's, or another's.
    vexa::forms::Refusal invalidTinRefusal(bool ssn) const override;

private:
    void buildPartyBlock();
    // The blocks of the other people the form names (the 1099-LTC insured).
    void buildThirdParties();
    // A recipient line whose length is what the e-file takes: typed no longer, a longer one shown whole.
    void limitToEfile(QLineEdit* edit, int length);
    // The red note that the boxes' text, as the e-file joins it, is longer than the e-file takes;
    // shown while it is.
    void addEfileNote(
        const QString& control, const QList<QLineEdit*>& boxes, int length, const vexa::forms::BoxLayout& at);
    void buildBoxes();
    // The notes of the boxes an e-file field takes.
    void buildEfileNotes();
    void buildFixedTexts();
    void cboAmount_Click(int index);
    void chkSSN_Click();
    void tin_KeyPress(QLineEdit* box, int& keyAscii);
    // The TIN's kind key: the box turned over as a click turns it, the focus left where it is.
    void kindKey_Pressed();
    void box_KeyPress(QWidget* control, int& keyAscii);
    void box_LostFocus(QWidget* control);
    void box_Click(QWidget* control);
    void tin_LostFocus();
    // The TIN box edited by the user (textEdited).
    void tin_Change();
    // The refusal of an SSN (or EIN) the number's test refuses, naming the box of `column`.
    vexa::forms::Refusal invalidTin(bool ssn, const QString& column) const;
    // The column of the number a save refuses by that test: the recipient's, else another's the
    // form names.
    QString refusedTinColumn() const;
    void state_LostFocus(const vexa::forms::StateLine& line);
    bool date_LostFocus(QLineEdit* edit, const vexa::forms::DateBox& date);
    void code_LostFocus(QComboBox* code) override;
    void rule_LostFocus(const QString& column, QWidget* left);
    void stateId_LostFocus(const vexa::forms::StateLine& line);

    // The SSN/FID box set from the TIN shown, as a load sets it: an empty TIN is an SSN.
    void setTinKind();
    void composeCityLine(bool payer);
    bool readTempInfo(bool withRecipient);
    QString statePairMessage(const vexa::forms::StateLine& line) const;
    void buildCodeList(const vexa::forms::Box& b, const vexa::forms::CodeList& list);
    void buildCodeName(const vexa::forms::CodeList& list);
    // The name of the code shown beside its list, empty and hidden while the table has no such code;
    // without `lookUp`, a stored name is shown as loaded.
    void showCodeName(const vexa::forms::CodeList& list, bool lookUp = true);
    void showCodeNames(bool lookUp = true);
    // Setting a mark of a group empties the group's other marks.
    void clearGroupOf(const vexa::forms::Box& b);
    // The payer's numbers of the states the form's lines record, before a save that will pass.
    bool recordPayerStateIds(const vexa::forms::FormRecords::SaveRequest& request);

    // A third party's boxes with a rule of their own: its SSN, state and ZIP (by control name).
    enum class ThirdPartyBox { Tin, City, State, Zip };
    bool thirdPartyKey(const QString& control, int& keyAscii);
    bool thirdPartyLeave(const QString& control);

    const vexa::forms::FormRules& m_rules;
    QHash<QString, QComboBox*> m_codeLists; // by control name
    QHash<QString, ThirdPartyBox> m_thirdPartyBoxes;
    QStringList m_thirdPartyControls; // every box of the third parties' blocks
    vexa::forms::DashedKind m_dashedKind;
};
