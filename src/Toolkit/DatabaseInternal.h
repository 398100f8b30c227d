#pragma once
// The connection settings, for the toolkit's own connections and the
// benchmarks' plain SQLite comparison. Not for use in the program's modules.
#include <sqlite3.h>

// The page cache of every connection, in KiB. An import checks each new
// recipe against the four-column uniqueness index; with SQLite's default
// 2 MB that index is read from the file again and again, and dirty pages
// are written out in the middle of the transaction.
constexpr int DatabaseCacheKiB = 64 * 1024;
// The page size of a new database file. A recipe's key in the uniqueness
// index (title, categories, ingredients, instructions) is often over the
// thousand bytes a 4 KiB page keeps in place, so every insert there also
// wrote an overflow page; 16 KiB pages keep such keys whole.
constexpr int DatabasePageSize = 16384;
// Applies the settings every connection of the program gets (the
// benchmarks give them to their plain SQLite connections as well).
void ApplyConnectionSettings(sqlite3 *db);
