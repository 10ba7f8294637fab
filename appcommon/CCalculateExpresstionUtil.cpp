#include "appcommon/CCalculateExpresstionUtil.h"

#include "host/platform/CodePage.h"

#include <muParserDLL.h>

#include <cstring>
#include <vector>

CCalculateExpresstionUtil::~CCalculateExpresstionUtil() = default;

double CCalculateExpresstionUtil::Calculate(const std::wstring& formula)
{
    // One parser per formula, no variables and no error handler: a formula
    // the parser cannot evaluate gives the value its evaluation returns
    // after an error, 0.
    muParserHandle_t parser = mupCreate(muBASETYPE_FLOAT);
    const std::unique_ptr<char[]> text = ToAnsiString(formula);
    mupSetExpr(parser, text.get());
    const double value = mupEval(parser);
    mupRelease(parser);
    return value;
}

std::unique_ptr<char[]> CCalculateExpresstionUtil::ToAnsiString(const std::wstring& text)
{
    const std::string ansi = cad::toAnsi(text);
    auto bytes = std::make_unique<char[]>(ansi.size() + 1);
    std::memcpy(bytes.get(), ansi.c_str(), ansi.size() + 1);
    return bytes;
}

bool CCalculateExpresstionUtil::Evaluate(const std::wstring& formula, const std::map<std::wstring, double>& variables,
                                         double& value)
{
    // The parser keeps pointers to the variables: their storage lives until
    // the parser is released. A name the parser refuses stays undefined, so
    // only a formula that uses it fails.
    std::vector<double> storage;
    storage.reserve(variables.size());
    muParserHandle_t parser = mupCreate(muBASETYPE_FLOAT);
    for (const auto& [name, variableValue] : variables) {
        storage.push_back(variableValue);
        mupDefineVar(parser, ToAnsiString(name).get(), &storage.back());
        mupError(parser);
    }
    mupSetExpr(parser, ToAnsiString(formula).get());
    const double result = mupEval(parser);
    const bool failed = mupError(parser);
    mupRelease(parser);
    if (failed)
        return false;
    value = result;
    return true;
}
