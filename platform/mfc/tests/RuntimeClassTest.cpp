// Run-time classes: an object of a class declared dynamic knows what it is
// and what it derives from; one declared for dynamic creation can be made
// from its class alone.

#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class CMainFrame : public CFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
};
IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

class CHelpFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CHelpFrame)
};
IMPLEMENT_DYNCREATE(CHelpFrame, CFrameWnd)

class CPlainView : public CView {
    void OnDraw(CDC*) override {}
};

TEST(RuntimeClassTest, AnObjectIsOfItsOwnClassAndEveryBaseOnly) {
    CMainFrame main;
    CPlainView view;
    struct Case {
        const CObject* object;
        const CRuntimeClass* asked;
        bool kind;
    } cases[] = {
        {&main, RUNTIME_CLASS(CMainFrame), true},  {&main, RUNTIME_CLASS(CFrameWnd), true},
        {&main, RUNTIME_CLASS(CWnd), true},        {&main, RUNTIME_CLASS(CCmdTarget), true},
        {&main, RUNTIME_CLASS(CObject), true},     {&main, RUNTIME_CLASS(CHelpFrame), false},
        {&view, RUNTIME_CLASS(CWnd), true},        {&view, RUNTIME_CLASS(CFrameWnd), false},
        {&view, RUNTIME_CLASS(CMainFrame), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.object->IsKindOf(c.asked) != FALSE, c.kind) << c.asked->m_lpszClassName;

    EXPECT_EQ(std::string(main.GetRuntimeClass()->m_lpszClassName), "CMainFrame");
    EXPECT_EQ(main.GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CFrameWnd));
    EXPECT_EQ(RUNTIME_CLASS(CMainFrame)->m_nObjectSize, static_cast<int>(sizeof(CMainFrame)));
    // A class of its own that is not declared dynamic answers its nearest
    // dynamic base.
    EXPECT_EQ(view.GetRuntimeClass(), RUNTIME_CLASS(CWnd));
}

TEST(RuntimeClassTest, OnlyAClassDeclaredForDynamicCreationCanBeMadeFromItsClass) {
    EXPECT_EQ(RUNTIME_CLASS(CMainFrame)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CFrameWnd)->CreateObject(), nullptr);

    std::unique_ptr<CObject> made(RUNTIME_CLASS(CHelpFrame)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CHelpFrame));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
}

} // namespace
