/*
 * Checks the run-time class records: base classes, schemas, kinds, and the lookup and creation of
 * objects by name. The test classes stand beside classes of the core library, as both must be
 * found in the same registry.
 */
#include "TestClasses.h"

#include <gtest/gtest.h>

TEST(RuntimeClasses, NamesSchemasAndKinds) {
    CTestDerivedLeaf leaf;
    const CRuntimeClass* cls = leaf.GetRuntimeClass();
    EXPECT_STREQ(cls->m_lpszClassName, "CTestDerivedLeaf");
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CTestLeaf));
    EXPECT_TRUE(leaf.IsKindOf(RUNTIME_CLASS(CTestLeaf)));
    EXPECT_TRUE(leaf.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(leaf.IsKindOf(RUNTIME_CLASS(CTestPair)));
    EXPECT_TRUE(leaf.IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CTestSchema3)->m_wSchema, 3u);

    CMemFile mem;
    EXPECT_TRUE(mem.IsKindOf(RUNTIME_CLASS(CFile)));
    EXPECT_FALSE(mem.IsSerializable());
}

TEST(RuntimeClasses, CreationByName) {
    // The caller owns the object made, so it goes straight into a unique_ptr.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CTestDerivedLeaf"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CTestDerivedLeaf));
    // Classes of the core library itself are registered from its shared object.
    std::unique_ptr<CObject> list(CRuntimeClass::CreateObject("CObList"));
    EXPECT_NE(list, nullptr);
    // The record is found by name even for a class that cannot be created by name.
    EXPECT_EQ(CRuntimeClass::FromName("CMemFile"), RUNTIME_CLASS(CMemFile));
    EXPECT_EQ(CRuntimeClass::CreateObject("CMemFile"), nullptr); // not creatable
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
}
