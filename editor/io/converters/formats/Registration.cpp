/*
 * Ties six machine-format extensions to factories, each building a converter around that format's
 * own read and write functions, and keeps the registrations in the CMachineFormatConverters
 * object.
 */
#include "editor/io/converters/formats/MachineFormats.h"

namespace {

// With Read and Write as template arguments, each instantiation is a separate function that takes
// no arguments, as the table needs.
template <machineformat::CFormatConverter::ReadFn Read, machineformat::CFormatConverter::WriteFn Write>
std::unique_ptr<IDesignConverter> Make() {
    return std::make_unique<machineformat::CFormatConverter>(Read, Write);
}

} // namespace

CMachineFormatConverters::CMachineFormatConverters() {
    using namespace machineformat;
    const std::pair<const char*, DesignConverterFactory> formats[] = {
        {"JEF", Make<jef::Read, jef::Write>}, {"SEW", Make<sew::Read, sew::Write>},
        {"XXX", Make<xxx::Read, xxx::Write>}, {"SHV", Make<shv::Read, shv::Write>},
        {"VIP", Make<vip::Read, vip::Write>}, {"CSD", Make<csd::Read, csd::Write>},
    };
    for (const auto& [extension, factory] : formats)
        m_registrations.push_back(std::make_unique<CDesignConverterRegistration>(extension, factory));
}

CMachineFormatConverters::~CMachineFormatConverters() = default;
