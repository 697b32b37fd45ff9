// Seeds of the talk frames: streams our own writer makes, as programs of the suite exchange
// them (a greeting, a hand-off with its block, a request with the sender's window and its reply,
// a call to come forward), in whole and in small pieces.
#include "fuzz/writers/Seeds.h"

#include "platform/os/talk/TalkFrame.h"

SeedList TalkFramesSeeds() {
    auto frame = [](TalkKind kind, std::string name, std::uint8_t flags, std::uint32_t serial, std::uint64_t wParam,
                    std::int64_t lParam, std::vector<std::uint8_t> payload = {}) {
        TalkFrame f;
        f.kind = kind;
        f.name = std::move(name);
        f.flags = flags;
        f.serial = serial;
        f.wParam = wParam;
        f.lParam = lParam;
        f.payload = std::move(payload);
        return *WriteTalkFrame(f);
    };
    const std::string path = "C:\\designs\\rose garden.pes";
    const SeedBytes hello = frame(TalkKind::Hello, "HoopdeskClass", 0, 0, 0x0000'1234'0000'0001ull, 0);
    SeedBytes handoff = hello;
    Append(handoff, frame(TalkKind::Post, "wm_user_tf_to_hd", 0, 0, 0, 0));
    Append(handoff, frame(TalkKind::Send, "wm_user_veldora_gethandle", kTalkSenderWindow, 1, 0x10010, (600 << 16) | 800));
    Append(handoff, frame(TalkKind::Send, "wm_user_veldora_sethandle", kTalkBlock, 7, 0, 0, {1, 0, 2, 0, 0, 0, 9, 8, 7}));
    Append(handoff, frame(TalkKind::Reply, "", 0, 1, 0, 1));
    SeedBytes import = hello;
    Append(import, frame(TalkKind::Send, "wm_user_hd_dv_importfile", kTalkBlock, 2, 0, 0, {path.begin(), path.end()}));
    Append(import, frame(TalkKind::ComeForward, "", 0, 0, 0, 0));
    return {
        {"handoff", Compose({255}, handoff)},
        {"handoff-in-pieces", Compose({6}, handoff)},
        {"import-bytewise", Compose({0}, import)},
    };
}
