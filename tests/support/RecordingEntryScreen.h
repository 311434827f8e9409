/*
 * Answers a window's calls without doing any screen work, so a test can check what was asked and
 * in which order. The operations that go through `record` append their name to `calls`; the
 * getters answer from public members and leave no entry. setBoxText, focusBox and setTINLocked
 * change a member instead, so a test looks for them there and not in `calls`. Nothing empties
 * `calls`, so entries from a test's setup stay in front unless the test clears them.
 */
#pragma once
// An entry screen for tests of the windows that drive one: every operation is written to `calls`
// by its name, and the values the list window reads back are plain members the test sets.
#include "common/EntryScreen.h"

#include <QHash>
#include <QStringList>

namespace vexa::test {

class RecordingEntryScreen : public EntryScreen {
public:
    // Inside the initializer's parentheses `key` is the parameter, outside them the member.
    explicit RecordingEntryScreen(QString key = QStringLiteral("1099MISC"))
        : key(std::move(key))
    {
    }

    QString formKey() const override { return key; }
    void SetCompInfo() override { record(u"SetCompInfo"); }
    void SetInfo() override { record(u"SetInfo"); }
    void SetSSN() override { record(u"SetSSN"); }
    void SetLineObj() override { record(u"SetLineObj"); }
    void SetStateID() override { record(u"SetStateID"); }
    void DisplayDate() override { record(u"DisplayDate"); }
    void Insert() override { record(u"Insert"); }
    void ShowFirstForm() override { record(u"ShowFirstForm"); }
    // The call is recorded before the answer is given, so a refused save (`updateSaves` false)
    // still shows as "Update" in `calls`.
    bool Update() override
    {
        record(u"Update");
        return updateSaves;
    }
    void SaveNewEmp() override { record(u"SaveNewEmp"); }
    void Clear() override { record(u"Clear"); }
    void ClearEmp() override { record(u"ClearEmp"); }
    void ClearBoxes() override { record(u"ClearBoxes"); }
    void TaxCount() override { record(u"TaxCount"); }
    void DisplayCount() override { record(u"DisplayCount"); }
    void HideAmount() override { record(u"HideAmount"); }
    void ShowAmount() override { record(u"ShowAmount"); }
    QString shownTIN() const override { return tin; }
    bool voidMarked() const override { return voided; }
    QString companyID() const override { return company; }
    QString persID() const override { return person; }
    QString idClient() const override { return client; }
    void focusTIN() override { record(u"focusTIN"); }
    void focusAccount() override { record(u"focusAccount"); }
    // A control without an entry reads as a null string, and asking adds none to `boxes`.
    QString boxText(const QString& control) const override { return boxes.value(control); }
    void setBoxText(const QString& control, const QString& text) override { boxes[control] = text; }
    // Keeps the latest control alone; an earlier one is overwritten.
    void focusBox(const QString& control) override { focused = control; }
    void setTINLocked(bool locked) override { tinLocked = locked; }
    bool tinIsSSN() const override { return ssn; }

    QString key;
    QStringList calls;
    bool updateSaves = true;
    QString tin;
    bool voided = false;
    QString company;
    QString person;
    QString client;
    QHash<QString, QString> boxes;
    QString focused;
    bool tinLocked = false;
    // Independent of `tin`: a test that changes one must set the other itself to match.
    bool ssn = true;

protected:
    // A subclass that shares a journal with other stand-ins writes there as well.
    virtual void record(const char16_t* operation) { calls << QString::fromUtf16(operation); }
};

} // namespace vexa::test
