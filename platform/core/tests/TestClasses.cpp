/*
 * Registers the test classes for creation by name and defines how the leaf and the pair are stored
 * and loaded.
 */
#include "TestClasses.h"

IMPLEMENT_SERIAL(CTestLeaf, CObject, 0)
IMPLEMENT_SERIAL(CTestPair, CObject, 0)
IMPLEMENT_SERIAL(CTestDerivedLeaf, CTestLeaf, 0)
IMPLEMENT_SERIAL(CTestSchema3, CObject, 3)
IMPLEMENT_DYNCREATE(CTestDynamic, CObject)

void CTestLeaf::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}

CTestPair::~CTestPair() {
    // Compared first, so a leaf held twice is deleted once.
    if (m_b != m_a)
        delete m_b;
    delete m_a;
}

void CTestPair::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_a << m_b;
    } else {
        ar >> m_a;
        ar >> m_b;
    }
}
