// The stand-ins' stream of happenings.
#include "sdk/ServiceHappenings.h"

#include "engine/data/Json.h"
#include "engine/scene/NoticeList.h"
#include "engine/scene/World.h"

namespace sdk {

namespace {
// One list per thread, so an id from AddListener means something only on the thread that added it.
engine::NoticeList<const Happening&>& Listeners() {
    thread_local engine::NoticeList<const Happening&> listeners;
    return listeners;
}
}  // namespace

std::string Happening::Field(const std::string& name) const {
    // The first match wins if a name is repeated; an absent field and an empty one look the same
    // to the caller.
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return "";
}

void ServiceHappenings::Report(Happening happening) {
    // Listeners are told first and need no World; only the log below does.
    Listeners().Notify(happening);
    // The world's happening log is what the app command and the window's script print.
    engine::World* world = engine::World::Current();
    if (!world || !world->Happenings().Wanted()) return;
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    // Values go out as JSON strings, numbers included, in the order given.
    for (const auto& [name, value] : happening.fields) fields.AppendMember(name, engine::JsonValue::MakeString(value));
    world->Happenings().Post(happening.kind, fields);
}
int ServiceHappenings::AddListener(Listener listener) { return Listeners().Add(std::move(listener)); }
void ServiceHappenings::RemoveListener(int id) { Listeners().Remove(id); }
bool ServiceHappenings::Heard() {
    const engine::World* world = engine::World::Current();
    // Tests the same two receivers Report serves, so a reporter may skip building a happening when
    // this is false.
    return !Listeners().Empty() || (world && const_cast<engine::World*>(world)->Happenings().Wanted());
}

}  // namespace sdk
