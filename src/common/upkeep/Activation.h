#pragma once
// What every activation of the main window runs before its first-activation steps, and the
// tutorial at start, which the tax form list window also runs when it loads.
namespace modStartup {

// Shows the tutorial window ("frmTutorial", loaded through the window registry) modeless while
// the Tutorials flag of LogFile reads "-1". A missing row, a Null flag or a file without the
// table shows nothing. Never throws.
void ShowTutorialAtStart();
// The user closed the tutorial: it no longer opens by itself until the program starts again (the
// Help menu still shows it).
void TutorialClosed();

// The activation upkeep, in this order: EIN_Validation made and filled when missing; the four
// copying schema upgrades; the repair of the late employer-number prefixes; the W-2C and W-3C
// upgrades; the log file row; the tutorial; one pass of the message loop. A step that fails ends
// the remaining ones quietly (as with no database open): false then, and the caller skips its
// first-activation steps too. Cheap on an up-to-date file: it reads column lists and writes nothing.
bool ActivationUpkeep();

} // namespace modStartup
