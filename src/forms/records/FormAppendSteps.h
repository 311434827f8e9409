#pragma once
// The steps of the spreadsheet append (FormAppend), one function each, over the staged rows held in
// memory: the rows and what the steps share (AppendRows.h), the judging of each row on its values
// (AppendJudge.h) and the storing (AppendStore.h). FormAppend runs them in order inside its
// transactions and reports between them; they are declared apart so that each can be tried on its own.
#include "forms/records/AppendJudge.h"
#include "forms/records/AppendRows.h"
#include "forms/records/AppendStore.h"
