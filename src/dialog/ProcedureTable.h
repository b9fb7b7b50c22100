#pragma once
// A family's procedures as one table, each row naming its procedure once: the arrow and the choice that
// pick it in the dialog, and its work. The table is a macro of rows, one a line,
//
//     #define LV_DOOR_PROCEDURES(plain, stored)
//         plain(HDoorOpenTo, To, 0, plainDoor<H, kOpenTo, 1>)
//         stored(HDoorOpen2Stored, To, 0, storedDoor<H, To, kOpenTo>)
//
// in the family's header, where LV_DECLARE_PROCEDURES(LV_DOOR_PROCEDURES) declares the procedures under
// their names for the panel's dialogs, the tests and the benchmarks; the family's source defines them
// with LV_DEFINE_PROCEDURES and makes its dialog's dispatch rows, in the table's order, with
// LV_PROCEDURE_ROWS. The work is read only where the procedures are defined, so it may name what the
// family's source alone holds. The choice is a kind index, a kind text, {} for a dialog without a kind
// control, or Choice::forSource(text) for a plain procedure meant for one source alone.
#include "dialog/DialogDescription.h"
#include "run/Call.h"

#include <vector>

#define LV_DECLARE_PLAIN_PROCEDURE(name, toward, pick, ...) extern const ::lv::PlainProcedure name;
#define LV_DECLARE_STORED_PROCEDURE(name, toward, pick, ...) extern const ::lv::StoredProcedure name;
#define LV_DECLARE_PROCEDURES(table) table(LV_DECLARE_PLAIN_PROCEDURE, LV_DECLARE_STORED_PROCEDURE)

#define LV_DEFINE_PLAIN_PROCEDURE(name, toward, pick, ...) constinit const ::lv::PlainProcedure name = __VA_ARGS__;
#define LV_DEFINE_STORED_PROCEDURE(name, toward, pick, ...) constinit const ::lv::StoredProcedure name = __VA_ARGS__;
#define LV_DEFINE_PROCEDURES(table) table(LV_DEFINE_PLAIN_PROCEDURE, LV_DEFINE_STORED_PROCEDURE)

#define LV_PLAIN_ROW(name, toward, pick, ...) \
    ::lv::ProcedureRow{.arrow = ::lv::Direction::toward, .choice = pick, .plain = name},
#define LV_STORED_ROW(name, toward, pick, ...) \
    ::lv::ProcedureRow{.arrow = ::lv::Direction::toward, .choice = pick, .stored = name},
#define LV_PROCEDURE_ROWS(table) std::vector<::lv::ProcedureRow>{table(LV_PLAIN_ROW, LV_STORED_ROW)}
