#pragma once
// What the tax form list window asks of the transmittal window of its form key (frmW3, frmW3C,
// frm1096): found through the window registry, so the list window needs no link to the transmittal
// windows.
#include <QString>

class TransmittalScreen {
public:
    virtual ~TransmittalScreen() = default;

    // Empties the window's boxes (a payer is being chosen, or was refused).
    virtual void clearTransmittal() = 0;
    // The payer chosen in the list window: the window keeps its text and shows what it has of it.
    virtual void takePayer(const QString& payerText) = 0;
    // The list window's Save: checks and stores what the window shows; true when it was stored. A
    // window showing nothing it could store says why, in one message, and stays as typed.
    virtual bool saveTransmittal() = 0;
    // The list window's Delete: removes what the window shows, after its own question (a window
    // that deletes nothing ignores it).
    virtual void deleteTransmittal() { }

    // ---- typing not saved ----
    // What the window shows now is what later typing is told by (it keeps it itself once it has
    // loaded, emptied or saved; the list window once the user let the typing go).
    virtual void keepShown() { }
    // A box a save stores reads otherwise than kept: the user typed since. A window showing nothing
    // a save could store counts too: its save then says why it stores nothing, and keeps the typing.
    virtual bool edited() const { return false; }
    // The payer as the question names the transmittal: as the window showed him when it was kept.
    virtual QString keptName() const { return {}; }
};
