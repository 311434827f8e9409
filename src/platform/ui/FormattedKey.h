#pragma once
// The key rule of the formatted number boxes (EIN, SSN, telephone, ZIP): a digit or one of the
// box's punctuation keys is put in at the caret (replacing the selection), the whole text is
// formatted again, and the caret keeps its place relative to the end of the text. Backspace edits
// normally; any other key is discarded. Pure, so every screen with such a box shares it.
#include <QString>

#include <functional>

class QLineEdit;

namespace vexa::ui {

struct FormattedBox {
    std::function<QString(const QString&)> format; // FormatEIN, FormatSSN, FormatPhone, FormatZip
    QString punctuation; // keys accepted besides the digits ("-" or "() -")
    int maxLength = 0; // the box's maximum length; 0 for none
};

struct FormattedKeyResult {
    enum Action {
        PassThrough, // let the key edit the box as usual (backspace)
        Discard, // the key changes nothing
        Replace, // put `text` into the box, caret at `caret`, nothing selected; discard the key
    };
    Action action = Discard;
    QString text;
    int caret = 0;

    bool operator==(const FormattedKeyResult&) const = default;
};

// `key` is the typed character code (VB's KeyAscii): 8 is backspace.
FormattedKeyResult applyFormattedKey(
    const QString& text, int selStart, int selLen, int key, const FormattedBox& formatter);

// The rule applied to a box's KeyPress: the box takes the result, and `key` becomes 0 unless the key
// is to edit the box as usual (backspace).
void applyFormattedKey(QLineEdit* box, int& key, const FormattedBox& formatter);

// A key the rule takes (a digit or one of its punctuation keys), typed over the box's whole text: the
// text goes first, as Delete takes it (the box's textEdited says so), so that what the box kept of the
// old text goes with it, as it goes when the user empties the box, and the key goes into an empty box.
void eraseTypedOver(QLineEdit* box, int key, const QString& punctuation);

} // namespace vexa::ui
