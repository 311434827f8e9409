#pragma once
// The one row of settings that belongs to the database file (LogFile) and the tutorial flag in it.
namespace modStartup {

// Adds the flag columns Tutorials and EfileGuide (text 2, default "-1") to LogFile when they are
// missing, and inserts the row ("SINGLE") when Tutorials had to be added or the table holds no row.
// Ends quietly on any failure (no LogFile table, a column name taken in other letter case).
void EnsureLogFile();

// True when the first row's Tutorials reads exactly "-1". A missing row, a Null value, a missing
// table or column, or no open database all read as "not -1". Never throws.
bool TutorialFlagSet();

} // namespace modStartup
