// The lettering session: "Hello" placed with the text tool in a built-in font and typed into the
// text input, its letters' stitches drawn, and its size changed from the ribbon.
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/frame/mainframe/MainFrame.h"
#include "editor/lettering/EmbText.h"
#include "editor/services/FrameIds.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/ribbon/RibbonComboBox.h"

#include <QImage>

#include <string>

namespace {

constexpr UINT kTextSizeCombo = 1122;

// The pixels inside the object's rectangle that differ between the two pictures.
int Changed(CEditorSession& s, const QImage& before, const QImage& after, const CRect& design) {
    if (before.size() != after.size())
        return 0;
    const CRect area = s.ToView(design);
    int changed = 0;
    for (int y = std::max(0, int(area.top)); y < std::min(after.height(), int(area.bottom)); ++y)
        for (int x = std::max(0, int(area.left)); x < std::min(after.width(), int(area.right)); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return changed;
}

} // namespace

class Session3 : public EditorSessionTest {};

TEST_F(Session3, HelloTypedWithTheTextToolThenResizedFromTheRibbon) {
    const QImage empty = S().Picture();
    S().Step("choose the text tool", [&] { S().ChooseGalleryItem(FrameIds::TextGallery, 0); });
    S().Step("click the page where the text goes", [&] { S().ClickAt(CPoint(1000, 1000)); });
    S().Step("type Hello and Enter", [&] {
        S().TypeToFocus("Hello");
        S().KeyToFocus(VK_RETURN);
    });
    ASSERT_EQ(S().ObjectCount(), 1);
    auto* text = dynamic_cast<CEmbText*>(S().Object(0));
    ASSERT_NE(text, nullptr);
    S().Check(text->GetLetterCount() == 5, "the text has " + std::to_string(text->GetLetterCount()) + " letters");
    const CRect first = *text->GetBoundRect();
    S().Step("the letters' stitches are drawn", [&] {
        S().Check(Changed(S(), empty, S().Picture(), first) > 200, "the letters are not drawn");
    });

    // The largest size the list offers.
    CMFCRibbonElementArray elements;
    S().Frame()->GetRibbonBar().GetElementsByID(kTextSizeCombo, elements);
    auto* sizes = elements.GetSize() > 0 ? dynamic_cast<CMFCRibbonComboBox*>(elements[0]) : nullptr;
    ASSERT_TRUE(sizes != nullptr && sizes->GetCount() > 1);
    const std::string largest = sizes->GetItem(int(sizes->GetCount() - 1));
    S().Step("choose the size " + largest + " on the ribbon", [&] { S().ChooseComboItem(kTextSizeCombo, largest); });
    const CRect resized = *text->GetBoundRect();
    S().Check(resized.Height() > first.Height(), "the text's height went from " + std::to_string(first.Height()) + " to " +
                                                     std::to_string(resized.Height()));
    S().Step("the larger letters are drawn", [&] {
        S().Check(Changed(S(), empty, S().Picture(), resized) > 400, "the larger letters are not drawn");
    });
}
