#pragma once
// A test case's label and procedure from the one name the family's procedure table declares, so that the two
// cannot disagree: {LV_PROCEDURE_CASE(Wipe2RightTo), ...} stands for {"Wipe2RightTo", Wipe2RightTo, ...}.
#define LV_PROCEDURE_CASE(procedure) #procedure, procedure
