#pragma once

// Whether a catalog's add/edit dialog adds a new item (and starts from the
// last one added) or edits a stored one; the numbers are those the dialogs
// were given as integers.
enum class CAddEditMode : int { edit = 0, add = 1 };
