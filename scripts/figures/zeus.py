"""The boss of every fifth level and its two companion figures: the lightning strike that lands on
the hero, and the gold and chest the boss throws out. Each faces right with its root at its feet;
the arena turns the boss to face the hero."""
from figlib import Figure

ROBE = "EEF1F8"
ROBE_SHADE = "C9D0E0"
SKIN = "F0C8A0"
BEARD = "F7F7FA"
GOLD = "F2C14E"
GOLD_DARK = "C8932A"
BOLT = "FFE45C"
BOLT_CORE = "FFFBE0"
CLOUD = "D8E2F2"


def limb(w_top, w_bot, length):
    return [[-w_top / 2, 0.04], [w_top / 2, 0.04], [w_bot / 2, -length], [-w_bot / 2, -length]]


def build_zeus():
    f = Figure("zeus")
    f.part("root")
    f.part("shadow", "root", shape="ellipse", size=(1.3, 0.28), colour="00000040", z=0, outline=False)
    f.part("pose", "root")
    # The aura stands tiny (unseen) at rest; anger grows it behind the whole body.
    f.part("aura", "pose", pos=(0, 1.3), scale=(0.01, 0.01), shape="ellipse", size=(1.9, 2.9),
           colour="FFE06070", z=1, outline=False)
    f.part("cloudB", "pose", pos=(-0.4, 0.22), shape="ellipse", size=(0.7, 0.36), colour=CLOUD, z=2)
    f.part("hairBack", "pose", pos=(-0.05, 1.75), shape="ellipse", size=(0.62, 0.7), colour=BEARD, z=3)
    f.part("armB", "pose", pos=(-0.28, 1.38), rot=-12, shape="polygon", points=limb(0.2, 0.17, 0.45),
           colour=ROBE_SHADE, z=4)
    f.part("handB", "armB", pos=(0, -0.48), shape="ellipse", size=(0.17, 0.17), colour=SKIN, z=4)
    f.part("robe", "pose", shape="polygon",
           points=[[-0.5, 0.16], [0.5, 0.16], [0.36, 1.2], [0.3, 1.48], [-0.3, 1.48], [-0.36, 1.2]],
           colour=ROBE, z=5)
    f.part("fold", "robe", pos=(0.12, 0.6), shape="polygon",
           points=[[-0.03, -0.42], [0.05, -0.42], [0.02, 0.5], [-0.02, 0.5]], colour=ROBE_SHADE, z=6,
           outline=False)
    f.part("sash", "robe", pos=(0, 1.1), rot=-28, shape="rect", size=(0.9, 0.12), colour=GOLD, z=6)
    f.part("cloudF", "pose", pos=(0.3, 0.16), shape="ellipse", size=(0.9, 0.38), colour=CLOUD, z=7)
    f.part("cloudM", "pose", pos=(-0.05, 0.1), shape="ellipse", size=(0.8, 0.3), colour="E8EEF8", z=7)
    f.part("head", "robe", pos=(0.04, 1.74), shape="ellipse", size=(0.5, 0.52), colour=SKIN, z=8)
    f.part("beard", "head", pos=(0.04, -0.24), shape="polygon",
           points=[[-0.24, 0.12], [0.26, 0.12], [0.22, -0.12], [0.08, -0.36], [-0.06, -0.3], [-0.2, -0.1]],
           colour=BEARD, z=9)
    f.part("mouth", "beard", pos=(0.12, 0.04), shape="ellipse", size=(0.12, 0.04), colour="7A3A3A", z=10,
           outline=False)
    f.part("eye", "head", pos=(0.14, 0.04), shape="ellipse", size=(0.06, 0.08), colour="2B2238", z=10,
           outline=False)
    f.part("brow", "head", pos=(0.13, 0.12), rot=-8, shape="rect", size=(0.2, 0.05), colour="D8DCE6", z=10)
    f.part("crown", "head", pos=(-0.02, 0.25), shape="polygon",
           points=[[-0.2, -0.03], [0.2, -0.03], [0.22, 0.1], [0.11, 0.04], [0.0, 0.14], [-0.11, 0.04],
                   [-0.22, 0.1]], colour=GOLD, z=11)
    f.part("armF", "robe", pos=(0.26, 1.38), rot=20, shape="polygon", points=limb(0.21, 0.18, 0.45),
           colour=ROBE, z=12)
    f.part("handF", "armF", pos=(0, -0.48), shape="ellipse", size=(0.18, 0.18), colour=SKIN, z=14)
    f.part("bolt", "handF", rot=-20)
    f.part("boltBody", "bolt", shape="polygon",
           points=[[0.02, -0.25], [0.1, 0.05], [0.03, 0.05], [0.1, 0.38], [-0.08, 0.0], [-0.01, 0.0],
                   [-0.06, -0.25]], colour=BOLT, z=13)

    # idle: floating on the cloud, breathing, the bolt held ready
    a = f.anim("idle", 2.0, loop=True)
    a.track("pose", "position", [(0, (0, 0)), (1.0, (0, 0.06)), (2.0, (0, 0))])
    a.track("robe", "scale", [(0, (1, 1)), (1.0, (1.02, 1.02)), (2.0, (1, 1))])
    a.track("head", "rotation", [(0, 0), (1.0, 3), (2.0, 0)])
    a.track("armF", "rotation", [(0, 0), (1.0, -6), (2.0, 0)])
    a.track("armB", "rotation", [(0, 0), (1.0, 5), (2.0, 0)])
    a.track("shadow", "scale", [(0, (1, 1)), (1.0, (0.94, 1)), (2.0, (1, 1))])

    # angry_1: frowns and clenches; the aura starts to glow
    a = f.anim("angry_1", 0.8, loop=False)
    a.track("brow", "rotation", [(0, 0), (0.3, -16)])
    a.track("aura", "scale", [(0, (1, 1)), (0.8, (60, 60))])
    a.track("robe", "scale", [(0, (1, 1)), (0.4, (1.05, 0.97)), (0.8, (1.03, 1.0))])
    a.track("armB", "rotation", [(0, 0), (0.4, 18)])
    a.track("head", "rotation", [(0, 0), (0.4, -6)])

    # angry_2: shakes with rage, the aura pulsing; it runs twice, so it ends where it begins
    a = f.anim("angry_2", 0.6, loop=False)
    a.track("brow", "rotation", [(0, -16)])
    a.track("armB", "rotation", [(0, 18)])
    a.track("head", "rotation", [(0, -6)])
    a.track("robe", "scale", [(0, (1.03, 1.0)), (0.3, (1.07, 0.96)), (0.6, (1.03, 1.0))])
    a.track("aura", "scale", [(0, (60, 60)), (0.3, (95, 95)), (0.6, (60, 60))])
    a.track("pose", "position", [(0, (0, 0)), (0.075, (0.04, 0)), (0.15, (-0.04, 0)), (0.225, (0.04, 0)),
                                 (0.3, (-0.04, 0)), (0.375, (0.04, 0)), (0.45, (-0.04, 0)), (0.6, (0, 0))])

    # angry_3: raises the bolt high over the head, the aura at its fullest
    a = f.anim("angry_3", 0.9, loop=False)
    a.track("brow", "rotation", [(0, -16)])
    a.track("head", "rotation", [(0, -6), (0.9, 4)])
    a.track("armB", "rotation", [(0, 18), (0.9, 10)])
    a.track("robe", "scale", [(0, (1.03, 1.0)), (0.9, (1, 1.04))])
    a.track("aura", "scale", [(0, (60, 60)), (0.9, (110, 110))])
    a.track("armF", "rotation", [(0, 0), (0.6, 170), (0.9, 165)])
    a.track("bolt", "scale", [(0, (1, 1)), (0.9, (1.5, 1.5))])

    # attack: three throws from on high; a strike lands on the hero at each "shoot"
    throws = [0.6, 1.4, 2.2]
    a = f.anim("attack", 2.8, loop=False, events=[("shoot", t) for t in throws])
    arm = [(0, 165)]
    for t in throws:
        arm += [(t - 0.25, 175), (t, 40), (t + 0.25, 165)]
    arm += [(2.8, 0)]
    a.track("armF", "rotation", arm)
    a.track("robe", "rotation", [(0, 0)] + [p for t in throws for p in ((t - 0.25, 4), (t, -8), (t + 0.25, 0))])
    a.track("brow", "rotation", [(0, -16), (2.5, -16), (2.8, 0)])
    a.track("head", "rotation", [(0, 4), (2.8, 0)])
    a.track("armB", "rotation", [(0, 10), (2.8, 0)])
    a.track("robe", "scale", [(0, (1, 1.04)), (2.8, (1, 1))])
    a.track("bolt", "scale", [(0, (1.5, 1.5)), (2.5, (1.5, 1.5)), (2.8, (1, 1))])
    a.track("aura", "scale", [(0, (110, 110)), (2.2, (100, 100)), (2.8, (1, 1))])

    # hurt: recoils from the blow with a red flash
    a = f.anim("hurt", 0.5, loop=False)
    a.track("pose", "position", [(0, (0, 0)), (0.1, (0.15, 0.02)), (0.5, (0, 0))])
    a.track("robe", "rotation", [(0, 0), (0.1, 12), (0.5, 0)])
    a.track("head", "rotation", [(0, 0), (0.1, 14), (0.5, 0)])
    a.track("brow", "rotation", [(0, 0), (0.1, 12), (0.5, 0)])
    for part in ("robe", "head", "armF", "armB"):
        a.track(part, "colour", [(0, "FFFFFF"), (0.08, "FF8080"), (0.3, "FFFFFF")])

    # begone: whirls up into the sky and is gone
    a = f.anim("begone", 1.2, loop=False)
    a.track("pose", "position", [(0, (0, 0)), (0.2, (0, -0.08)), (1.2, (0, 1.6))])
    a.track("pose", "scale", [(0, (1, 1)), (0.2, (1.08, 0.92)), (1.2, (0.2, 1.4))])
    a.track("pose", "rotation", [(0, 0), (1.2, 30)])
    a.fade_all(0.2, 1.1)

    # laugh: head thrown back, shaking with laughter
    a = f.anim("laugh", 1.2, loop=False)
    a.track("head", "rotation", [(0, 0), (0.2, 16), (1.0, 16), (1.2, 0)])
    a.track("mouth", "scale", [(0, (1, 1)), (0.2, (1.2, 3)), (1.0, (1.2, 3)), (1.2, (1, 1))])
    a.track("robe", "scale", [(0, (1, 1))] + [(0.2 + 0.1 * i, (1.03, 0.97) if i % 2 == 0 else (1, 1))
                                              for i in range(9)] + [(1.2, (1, 1))])
    a.track("armB", "rotation", [(0, 0), (0.2, 40), (1.0, 40), (1.2, 0)])
    return f


def build_strike():
    f = Figure("zeus_strike")
    f.part("root")
    # Nothing shows at rest: every drawn part stands tiny until a strike grows it.
    f.part("flash", "root", pos=(0, 0.3), scale=(0.01, 0.01), shape="ellipse", size=(1.3, 0.9),
           colour="FFF6B0C0", z=1, outline=False)
    f.part("bolt", "root", scale=(0.01, 0.01))
    f.part("boltBody", "bolt", shape="polygon",
           points=[[0.0, 0.0], [0.22, 1.4], [0.08, 1.4], [0.3, 3.0], [-0.2, 1.2], [-0.05, 1.2], [-0.15, 0.2]],
           colour=BOLT, z=2)
    f.part("boltCore", "bolt", shape="polygon",
           points=[[0.0, 0.1], [0.12, 1.35], [0.02, 1.35], [0.18, 2.7], [-0.1, 1.25], [-0.0, 1.25]],
           colour=BOLT_CORE, z=3, outline=False)
    f.part("boltBig", "root", pos=(0.35, 0), rot=-8, scale=(0.01, 0.01))
    f.part("boltBigBody", "boltBig", shape="polygon",
           points=[[0.0, 0.0], [0.26, 1.5], [0.1, 1.5], [0.36, 3.2], [-0.24, 1.3], [-0.06, 1.3], [-0.18, 0.2]],
           colour="FFC83C", z=2)
    for i, (x, y) in enumerate([(-0.45, 0.25), (0.45, 0.35), (-0.25, 0.6), (0.3, 0.7)]):
        f.part("spark%d" % i, "root", pos=(x, y), scale=(0.01, 0.01), shape="polygon",
               points=[[0, 0.08], [0.025, 0.025], [0.08, 0], [0.025, -0.025], [0, -0.08], [-0.025, -0.025],
                       [-0.08, 0], [-0.025, 0.025]], colour=BOLT_CORE, z=4, outline=False)

    def strike(a, end, big):
        a.track("bolt", "scale", [(0, (1, 1)), (0.06, (100, 100)), (end * 0.7, (100, 100)), (end, (1, 1))])
        a.track("bolt", "alpha", [(0, 1.0), (end * 0.5, 1.0), (end, 0.0)])
        a.track("flash", "scale", [(0, (1, 1)), (0.08, (100, 100)), (end * 0.5, (150 if big else 120,) * 2),
                                   (end, (1, 1))])
        for i in range(4):
            a.track("spark%d" % i, "scale", [(0, (1, 1)), (0.1, (1, 1)), (0.2, (100, 100)), (end, (1, 1))])
            a.track("spark%d" % i, "position", [(0.1, (0, 0)), (end, (0.3 * (1 if i % 2 else -1), 0.4))])
        if big:
            a.track("boltBig", "scale", [(0, (1, 1)), (0.1, (1, 1)), (0.16, (100, 100)), (end * 0.75, (100, 100)),
                                         (end, (1, 1))])

    strike(f.anim("attack_2", 0.5, loop=False), 0.5, big=False)
    strike(f.anim("big_attack_2", 0.8, loop=False), 0.8, big=True)
    return f


def build_gold():
    f = Figure("zeus_gold")
    f.part("root")
    coins = [(-0.35, 0.9), (0.3, 1.1), (-0.1, 1.3), (0.5, 0.7), (-0.55, 0.6), (0.1, 0.8)]
    for i, _ in enumerate(coins):
        f.part("coin%d" % i, "root", scale=(0.01, 0.01), shape="ellipse", size=(0.18, 0.18), colour=GOLD, z=3)
        f.part("coinMark%d" % i, "coin%d" % i, shape="ellipse", size=(0.08, 0.1), colour=GOLD_DARK, z=3,
               outline=False)
    # The chest stands tiny at rest; "Chest" grows it and opens the lid.
    f.part("chest", "root", scale=(0.01, 0.01))
    f.part("chestBox", "chest", pos=(0, 0.2), shape="rect", size=(0.7, 0.4), colour="8A5A2B", z=5)
    f.part("chestBand", "chestBox", shape="rect", size=(0.7, 0.08), colour=GOLD_DARK, z=6)
    f.part("chestLock", "chestBox", pos=(0, 0.1), shape="rect", size=(0.1, 0.12), colour=GOLD, z=7)
    f.part("chestGlow", "chest", pos=(0, 0.45), shape="ellipse", size=(0.6, 0.3), colour="FFE890C0", z=4,
           outline=False)
    f.part("lid", "chest", pos=(-0.35, 0.4))
    f.part("lidBody", "lid", pos=(0.35, 0.1), shape="polygon",
           points=[[-0.35, -0.1], [0.35, -0.1], [0.3, 0.08], [0.0, 0.13], [-0.3, 0.08]], colour="A06A34", z=8)

    # Gold: a burst of coins thrown up from the blow, falling away
    a = f.anim("Gold", 0.8, loop=False)
    for i, (x, y) in enumerate(coins):
        c = "coin%d" % i
        a.track(c, "scale", [(0, (1, 1)), (0.05, (100, 100)), (0.8, (100, 100))])
        a.track(c, "position", [(0, (0, 0.2)), (0.35, (x * 0.7, y)), (0.8, (x, y * 0.2))])
        a.track(c, "alpha", [(0, 1.0), (0.5, 1.0), (0.8, 0.0)])

    # Chest: the reward chest pops up and opens, glowing; it stays open
    a = f.anim("Chest", 1.0, loop=False)
    a.track("chest", "scale", [(0, (1, 1)), (0.3, (120, 120)), (0.45, (95, 95)), (0.6, (100, 100))])
    a.track("lid", "rotation", [(0, 0), (0.6, 0), (0.85, 60), (1.0, 55)])
    a.track("chestGlow", "scale", [(0, (0.2, 0.2)), (0.6, (0.2, 0.2)), (1.0, (1.3, 1.3))])
    return f


FIGURES = {"zeus": build_zeus, "zeus_strike": build_strike, "zeus_gold": build_gold}
