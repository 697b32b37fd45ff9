/*
 * Adapts the design's services to the interface the letter figures use: the factory copies the
 * service set into a shared adapter, which answers each request for the view or the application
 * from that copy.
 */
#include "editor/model/lettering/DesignLetterServices.h"

#include <memory>

namespace {

class CDesignLetterServices final : public ILetterServices {
public:
    explicit CDesignLetterServices(const CDesignServices& services) : m_Services(services) {}
    ILetterView* ViewIfAny() const override { return m_Services.ViewIfAny(); }
    ILetterApplication* ApplicationIfAny() const override { return m_Services.pApplication; }

private:
    CDesignServices m_Services; // borrowed parts
};

} // namespace

CLetterServicesPtr DesignLetterServices(const CDesignServices& services) {
    if (services.IsEmpty())
        return nullptr;
    return std::make_shared<CDesignLetterServices>(services);
}
