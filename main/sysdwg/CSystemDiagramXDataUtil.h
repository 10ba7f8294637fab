#pragma once

#include "host/base/ObjectId.h"

#include <string>

namespace cad {
class DbObject;
}

// The technical values of a CATV network on the plan, kept in XData under
// one application per element kind. Every block starts with the version 1
// (1071); the values follow in a fixed order and are read by position.
// Setters register the application and replace the object's block of it
// (the object open for write); getters answer false for an object of
// another class, one without the block, or a block that lacks a value or
// holds one of another type.
class CSystemDiagramXDataUtil {
public:
    CSystemDiagramXDataUtil() = default;
    virtual ~CSystemDiagramXDataUtil();

    static const wchar_t* SignalSourceApp() { return L"SignalSourceAppName"; }
    static const wchar_t* SplitterApp() { return L"SplitterAppName"; }
    static const wchar_t* DivBoxApp() { return L"DivBoxAppName"; }
    static const wchar_t* FeederApp() { return L"FeederAppName"; }
    static const wchar_t* LabelApp() { return L"LabelAppName"; }

    // Block references: a source's level (1040).
    static bool SetSignalSource(cad::DbObject* pObj, double dValue);
    static bool GetSignalSource(const cad::DbObject* pObj, double& dValue);
    static bool IsSignalSource(const cad::DbObject* pObj);
    // Block references: a splitter's two integers (1071) and real (1040).
    static bool SetSplitter(cad::DbObject* pObj, int nFirst, int nSecond, double dValue);
    static bool GetSplitter(const cad::DbObject* pObj, int& nFirst, int& nSecond, double& dValue);
    static bool IsSplitter(const cad::DbObject* pObj);
    // Block references: a tap's two integers (1071) and two reals (1040).
    static bool SetDivBox(cad::DbObject* pObj, int nFirst, int nSecond, double dFirst, double dSecond);
    static bool GetDivBox(const cad::DbObject* pObj, int& nFirst, int& nSecond, double& dFirst, double& dSecond);
    static bool IsDivBox(const cad::DbObject* pObj);
    // Curves: a feeder's text (1000), first real (1040), integer (1071) and
    // second real (1040, its length).
    static bool SetFeeder(cad::DbObject* pObj, const std::wstring& strText, double dFirst, int nValue,
                          double dSecond);
    // False when the entity does not open for write.
    static bool SetFeeder(const cad::ObjectId& id, const std::wstring& strText, double dFirst, int nValue,
                          double dSecond);
    static bool GetFeeder(const cad::DbObject* pObj, std::wstring& strText, double& dFirst, int& nValue,
                          double& dSecond);
    static bool IsFeeder(const cad::DbObject* pObj);
    // Any entity: a mark without values.
    static bool SetLabel(const cad::ObjectId& id);
    static bool HasLabel(const cad::DbObject* pObj);
};
