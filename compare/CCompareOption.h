#pragma once

namespace cad {
class Dimension;
class Entity;
} // namespace cad

// The judge of a drawing comparison: which properties take part, how close
// two numbers must be, and whether two entities of two drawings count as
// the same. Both entities are open and stay open; nothing is changed.
class CCompareOption {
public:
    bool m_bColor = true;
    bool m_bLayer = true;
    bool m_bLineType = true;
    bool m_bLineWeight = true;
    double m_dPrecision = 1e-6;

    // Property checks first (those switched on), then one geometric rule per
    // entity type; types without a rule, and two entities of different
    // types, are equal once the properties agree.
    bool IsEqual(const cad::Entity* pFirst, const cad::Entity* pSecond) const;

    static bool IsEqualColor(const cad::Entity* pFirst, const cad::Entity* pSecond);
    static bool IsEqualLayer(const cad::Entity* pFirst, const cad::Entity* pSecond);
    static bool IsEqualLineType(const cad::Entity* pFirst, const cad::Entity* pSecond);
    static bool IsEqualLineWeight(const cad::Entity* pFirst, const cad::Entity* pSecond);
    // Dimensions have no geometric rule: any two are equal once their
    // properties agree.
    static bool IsEqualDimension(const cad::Dimension*, const cad::Dimension*, double) { return true; }

private:
    bool IsEqualGeometry(const cad::Entity* pFirst, const cad::Entity* pSecond) const;
};
