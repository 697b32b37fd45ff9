// Small serialisable classes for the archive and run-time class tests.
#pragma once

#include "platform/core/base/Core.h"
#include "testsupport/ArchiveBytes.h"

#include <memory>

class CTestLeaf : public CObject {
    DECLARE_SERIAL(CTestLeaf)
public:
    CTestLeaf() { ++s_live; }
    explicit CTestLeaf(int value) : m_value(value) { ++s_live; }
    CTestLeaf(const CTestLeaf& other) : CObject(other), m_value(other.m_value) { ++s_live; }
    ~CTestLeaf() override { --s_live; }
    void Serialize(CArchive& ar) override;
    int m_value = 0;

    // Leaves alive, to tell what a failed load left behind.
    static inline int s_live = 0;
};

// Owns its two leaves, which may be one and the same.
class CTestPair : public CObject {
    DECLARE_SERIAL(CTestPair)
public:
    ~CTestPair() override;
    void Serialize(CArchive& ar) override;
    CTestLeaf* m_a = nullptr;
    CTestLeaf* m_b = nullptr;
};

class CTestDerivedLeaf : public CTestLeaf {
    DECLARE_SERIAL(CTestDerivedLeaf)
};

// Created by class name but without an archive form (schema 0xFFFF).
class CTestDynamic : public CObject {
    DECLARE_DYNCREATE(CTestDynamic)
public:
    CTestDynamic() { ++s_made; }
    static inline int s_made = 0;
};

// Registered with schema 3, to test schema checks.
class CTestSchema3 : public CObject {
    DECLARE_SERIAL(CTestSchema3)
};

// Bytes of a memory file, for comparing with expected archive forms.
using testsupport::FileBytes;
