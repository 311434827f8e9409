#pragma once
// The state ID's one length.
namespace vexa::forms {

// The most characters of a payer's state ID number wherever it is typed, imported, read from last
// year's files or stored: the database columns that keep it (the payer's StateID and every form's
// state ID columns) are this long, and so is every box, sheet column and check of one.
inline constexpr int stateIdLength = 20;

} // namespace vexa::forms
