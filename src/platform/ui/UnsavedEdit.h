#pragma once
// What tells typing from what a window loaded: the boxes as the window last showed a record (loaded,
// saved, or emptied for a new one), and the one question asked before a command or a close would let
// the typing since go. The payer and recipient windows and the tax form list window all ask it.
#include <QString>
#include <QStringList>

namespace vexa::ui {

class UnsavedEdit {
public:
    // What an edit could be lost from: nothing, a stored record, or a new one being typed.
    enum class Holding { Nothing, Stored, New };
    // How the user answered.
    enum class Answer { Save, Drop, Stay };

    // The boxes and the name as they read now are what later typing is told by.
    void keep(const QStringList& boxes, const QString& name)
    {
        m_shown = boxes;
        m_shownName = name;
    }
    // The last of the boxes as it reads now is no typing (a value the window loaded into it).
    void keepLast(const QStringList& now)
    {
        if (!m_shown.isEmpty() && !now.isEmpty())
            m_shown.last() = now.last();
    }
    // A box reads otherwise than keep remembered.
    bool differs(const QStringList& now) const { return now != m_shown; }
    // The last box as keep remembered it.
    QString keptLast() const { return m_shown.isEmpty() ? QString() : m_shown.last(); }
    // The name the record had as it was kept (a stored one's, before the typing).
    const QString& keptName() const { return m_shownName; }

    // "Save the changes to <kept name> first?" for a stored record, "Save the new <party> <name>
    // first?" for a new one (named as its boxes read now): Yes, No or Cancel. Only keys typed once the
    // question could be seen answer it.
    static Answer ask(Holding held, const QString& party, const QString& keptName, const QString& nameNow);

private:
    QStringList m_shown;
    QString m_shownName;
};

} // namespace vexa::ui
