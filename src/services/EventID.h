// The events that travel on the event dispatcher. Who posts each one and what its parameter
// holds is written beside it.
#pragma once

namespace services {

enum class EventID {
    None = 0,
    EnemyDied = 1,            // an enemy, when it dies; no parameter
    PlayerEndMove = 2,        // the hero, when a walk or an item ended; the TileBlock it stands on
    GameOver = 3,             // the hero or the camera behaviour; bool, true when the level is won
    Music = 4,                // nobody posts it
    CoinChange = 5,           // the coin helpers, sender the dispatcher; no parameter
    HeroSkinAnimClicked = 6,  // a skin list item or the skin screen; the PlayerType
    PurchaseSuccess = 7,      // the ads manager; the product name (std::string)
    PlayerDie = 8,            // the hero, when it dies; no parameter
    ZeusEndAttack = 9,        // the boss, when its attack animation ends; no parameter
    ZeusDie = 10,             // the boss, when it dies; no parameter
    PlayerAttackZeus = 11,    // the hero, at the strike of its boss attack; no parameter
};

// The member's name as written above ("GameOver"), for logs and happenings.
inline const char* EventIDName(EventID id) {
    switch (id) {
        case EventID::None: return "None";
        case EventID::EnemyDied: return "EnemyDied";
        case EventID::PlayerEndMove: return "PlayerEndMove";
        case EventID::GameOver: return "GameOver";
        case EventID::Music: return "Music";
        case EventID::CoinChange: return "CoinChange";
        case EventID::HeroSkinAnimClicked: return "HeroSkinAnimClicked";
        case EventID::PurchaseSuccess: return "PurchaseSuccess";
        case EventID::PlayerDie: return "PlayerDie";
        case EventID::ZeusEndAttack: return "ZeusEndAttack";
        case EventID::ZeusDie: return "ZeusDie";
        case EventID::PlayerAttackZeus: return "PlayerAttackZeus";
    }
    return "None";
}

}  // namespace services
