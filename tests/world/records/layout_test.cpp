// Where the fields that the loop's passes read every pulse lie in their
// records: each record starts on a cache line, and these stay in the lines
// named, so that passing over a connection that has nothing to do, or
// sending its output, costs no more lines than they. A field added in front
// of them moves them and fails here.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "world/records/char.h"
#include "world/records/descriptor.h"

namespace {

constexpr std::size_t line_size = 64;

struct Span {
    const char* name;
    std::size_t offset;
    std::size_t size;  // the bytes of it that the passes read
    std::size_t line;
};

template <typename Record, typename Field>
Span span(const char* name, const Record& record, const Field& field, std::size_t line,
          std::size_t size = sizeof(Field)) {
    const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&field) -
                                                 reinterpret_cast<const char*>(&record));
    return {name, offset, size, line};
}

void expect_in_lines(std::initializer_list<Span> spans) {
    for (const Span& s : spans) {
        EXPECT_EQ(s.offset / line_size, s.line) << s.name << " starts at " << s.offset;
        EXPECT_EQ((s.offset + s.size - 1) / line_size, s.line) << s.name << " ends past its line";
    }
}

// A string's pointer and length; its room and short buffer follow.
constexpr std::size_t string_head = sizeof(char*) + sizeof(std::size_t);

TEST(Layout, TheConnectionsPassesReadTheFirstLinesOfTheirRecords) {
    static_assert(alignof(Char) == line_size && alignof(PcData) == line_size &&
                  alignof(Descriptor) == line_size);

    const auto d = std::make_unique<Descriptor>();
    expect_in_lines({
        span("link", *d, d->link, 0),
        span("character", *d, d->character, 0),
        span("connected", *d, d->connected, 0),
        span("poll_slot", *d, d->poll_slot, 0),
        // `command_done` and `lines_waiting` are bits of the byte between these two.
        span("prompt_ready", *d, d->prompt_ready, 0),
        span("telnet_state", *d, d->telnet_state, 0),
        span("read_end", *d, d->read_end, 0),
        span("output", *d, d->output, 0, string_head),
        span("command_line", *d, d->command_line, 1, string_head),
        span("input_buffer", *d, d->input_buffer, 1, string_head),
        span("original", *d, d->original, 2),
        span("stream", *d, d->stream, 2),
        span("snoop_by", *d, d->snoop_by, 2),
        span("page_point", *d, d->page_point, 2),
        span("edit_text", *d, d->edit_text, 2),
        span("snooped", *d, d->snooped, 2),
        span("expanded_input", *d, d->expanded_input, 2),
        span("socket_handle", *d, d->socket_handle, 3),
        span("prompt_form", *d, d->prompt_form, 3),
        span("prompt_seen", *d, d->prompt_seen, 3),
    });

    // `fighting` is read as the pointer that follows its owner's reference.
    const auto ch = std::make_unique<Char>();
    expect_in_lines({
        span("deleted", *ch, ch->deleted, 0),
        span("wait", *ch, ch->wait, 0),
        span("desc", *ch, ch->desc, 0),
        span("in_room", *ch, ch->in_room, 1),
        span("pcdata", *ch, ch->pcdata, 1),
        span("act", *ch, ch->act, 1),
        span("affected_by", *ch, ch->affected_by, 1),
        span("position", *ch, ch->position, 1),
        span("level", *ch, ch->level, 1),
        span("trust", *ch, ch->trust, 1),
        span("fighting", *ch, ch->fighting, 1, 2 * sizeof(void*)),
    });
    // The prompt's tags read the channel bits beside the last of its numbers.
    expect_in_lines({span("deaf", *ch, ch->deaf, span("tnl", *ch, ch->tnl, 0).offset / line_size)});

    const auto pc = std::make_unique<PcData>();
    expect_in_lines({
        span("alias", *pc, pc->alias, 0),
        span("prompt", *pc, pc->prompt, 0),
        span("trade", *pc, pc->trade, 0),
        span("quest", *pc, pc->quest, 0),
        span("idle_timer", *pc, pc->idle_timer, 0),
        span("page", *pc, pc->page, 0),
    });
}

}  // namespace
