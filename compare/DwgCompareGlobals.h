#pragma once

#include <memory>
#include <string>
#include <vector>

class CCompare;
class CDiffEntity;

// State the compare module keeps from load to unload: the two drawings
// chosen with DWGSELECTFILE, the comparison made with DWGCOMPARE and the
// difference shown last.

// Full paths; a comparison needs exactly two.
std::vector<std::wstring>& DcFilePair();
bool DcFilePairReady();
// Whether the name is one of the pair (ignoring case).
bool DcFilePairHolds(const std::wstring& fileName);
std::unique_ptr<CCompare>& DcComparison();
CDiffEntity& DcLastShownDiff();
// Drops the comparison (its colours stay as they are) and the file pair.
void DcForgetComparison();
