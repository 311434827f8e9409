#pragma once
// The VB functions the program's SQL uses (Val, IIf, Nz, Int, Mid, Left, Right, Len, Trim, UCase,
// InStr, CStr, CLng, CDbl, Format) and CENTS (an amount in whole cents, for exact totals),
// registered on a connection from the same vexa::vb functions the C++ code calls, so a value reads
// the same in a statement and in code.
struct sqlite3;

namespace vexa::db {

void registerVbFunctions(sqlite3* db);

} // namespace vexa::db
