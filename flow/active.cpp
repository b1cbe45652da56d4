/*
 * Saves the chosen car's index, which Active2 reads on waking.
 */
#include "flow/active.h"

#include "flow/saved_record.h"

void Active::SetCarID(int ID) { Prefs::SetInt(saved_record::kFiveCarChoice, ID); }

void Active::Describe(TypeBuilder<Active>& t) { t.Op("SetCarID", &Active::SetCarID); }
