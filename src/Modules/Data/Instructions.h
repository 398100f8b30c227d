#pragma once
// The instructions editor (window 11): the instructions of the selected
// recipe edited on their own, loaded from a text file, saved back.

// Opens the editor on the instructions the main window shows.
void EditRecipeInstructions();
// Replaces the editor's text with the lines of a chosen text file: a plain
// file only, and one whose text fits the instructions (it is refused with
// its size otherwise, without being read whole).
void LoadRecipeInstructions();
// Stores the editor's text as the recipe's instructions and closes the
// editor; when the recipe cannot be updated the editor stays open.
void SaveRecipeInstructions();
