#pragma once

// How a quantity list is ordered by sub-system: as the statistics settings
// say, each sub-system apart, or all merged (equal rows of any sub-system
// one row). The numbers are those a merged table keeps in its record and
// the merge dialog stores.
enum class ItemSortMode : int { asSettings = 0, subSystemsApart = 1, subSystemsMerged = 2 };
