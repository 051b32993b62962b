// The extra descriptions of rooms and objects as builders change them.
#include "building/editors/extra_descriptions.h"

#include "base/text.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/rules/lookups.h"
#include "world/upcalls.h"

// The first match in list order wins. The pointer leads into the list itself, so it must not be
// used once that description is freed.
ExDesc* find_extra_descr(ExDescList& list, std::string_view keywords) {
    for (ExDesc& ed : list)
        if (is_name(keywords, ed.keyword)) return &ed;
    return nullptr;
}

bool change_extra_descr(Char& ch, ExDescList& list, std::string_view action, std::string_view keyword,
                        std::string_view not_found) {
    if (action == "add") {
        ExDesc* ed = new_extra_descr();
        ed->keyword = keyword;
        ed->description = "";
        // Linked before the editor opens, so the description stays in the list even if no text is
        // written. At the front, it is found ahead of an older one with the same keyword.
        list.push_front(*ed);
        string_edit(ch, ed->description);
        return true;
    }
    ExDesc* ed = find_extra_descr(list, keyword);
    if (!ed) {
        send_to_char(not_found, ch);
        return false;
    }
    if (action == "edit") {
        string_edit(ch, ed->description);
        return true;
    }
    if (action == "delete") {
        // The order matters: string editors writing into the description are ended first, then it
        // is unlinked, and only then freed.
        end_editing_of(*ed);
        list.remove(*ed);
        free_extra_descr(ed);
        send_to_char("Extra description deleted.\n\r", ch);
        return true;
    }
    // Every action other than "add", "edit" and "delete" ends up here and formats the text.
    if (ed->description.size() >= edit_text_limit) {
        send_to_char("String too long to be formatted.\n\r", ch);
        return false;
    }
    ed->description = format_string(ed->description);
    send_to_char("Extra description formatted.\n\r", ch);
    return true;
}
