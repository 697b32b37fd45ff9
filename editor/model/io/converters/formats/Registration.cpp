/*
 * Binds each format's reader, writer and colour limit into a factory function and registers it
 * under the format's extension; a converter is made only when its factory is called.
 */
#include "editor/model/io/converters/formats/MachineFormats.h"

namespace {

// WriteFn's type picks among the overloads: jef::Write as an argument here means the form that
// also takes a Summary.
template <machineformat::CFormatConverter::ReadFn Read, machineformat::CFormatConverter::WriteFn Write,
          std::size_t ColorLimit = 0>
std::unique_ptr<IDesignConverter> Make() {
    return std::make_unique<machineformat::CFormatConverter>(Read, Write, ColorLimit);
}

} // namespace

CMachineFormatConverters::CMachineFormatConverters() {
    using namespace machineformat;
    // JEF passes no limit, so its converter's GetColorLimit gives 0, meaning unlimited.
    const std::pair<const char*, DesignConverterFactory> formats[] = {
        {"JEF", Make<jef::Read, jef::Write>},
        {"SEW", Make<sew::Read, sew::Write, sew::kMaxColors>},
        {"XXX", Make<xxx::Read, xxx::Write, xxx::kMaxColors>},
        {"SHV", Make<shv::Read, shv::Write, shv::kMaxColors>},
        {"VIP", Make<vip::Read, vip::Write, vip::kMaxColors>},
        {"CSD", Make<csd::Read, csd::Write, csd::kMaxColors>},
    };
    for (const auto& [extension, factory] : formats)
        m_registrations.push_back(std::make_unique<CDesignConverterRegistration>(extension, factory));
}

CMachineFormatConverters::~CMachineFormatConverters() = default;
