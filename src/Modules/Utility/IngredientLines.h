#pragma once
// The ingredient lines of the recipe form (list 117).

// Appends an empty, grey ingredient line; the selection stays.
void BlankIngredient();
// Removes the selected ingredient line, if any, without asking; no line is
// selected afterwards.
void DeleteIngredient();
