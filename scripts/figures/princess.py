from figlib import Figure

PINK = "F48FB1"
PINK_DARK = "D9668F"
SKIN = "F7D3B0"
HAIR = "F2B84E"
GOLD = "F2C14E"


def limb(w_top, w_bot, length):
    return [[-w_top / 2, 0.02], [w_top / 2, 0.02], [w_bot / 2, -length], [-w_bot / 2, -length]]


def build():
    f = Figure("princess")
    f.part("root")
    f.part("shadow", "root", shape="ellipse", size=(0.54, 0.13), colour="00000040", z=0, outline=False)
    f.part("pose", "root")
    f.part("hairBack", "pose", pos=(-0.05, 0.5), shape="polygon",
           points=[[0.1, 0.22], [-0.14, 0.2], [-0.17, -0.05], [-0.12, -0.2], [0.06, -0.1]], colour=HAIR, z=1)
    f.part("armB", "pose", pos=(-0.07, 0.54), rot=-10, shape="polygon", points=limb(0.07, 0.06, 0.13),
           colour=PINK_DARK, z=2)
    f.part("foreArmB", "armB", pos=(0, -0.13), shape="polygon", points=limb(0.055, 0.05, 0.12), colour=SKIN, z=2)
    f.part("gown", "pose", shape="polygon",
           points=[[-0.25, 0.0], [0.25, 0.0], [0.2, 0.12], [0.09, 0.44], [-0.09, 0.44], [-0.2, 0.12]],
           colour=PINK, z=3)
    f.part("hem", "gown", pos=(0, 0.04), shape="rect", size=(0.48, 0.05), colour="FCE4EC", z=4)
    f.part("bodice", "gown", pos=(0, 0.48), shape="polygon",
           points=[[-0.1, -0.06], [0.1, -0.06], [0.11, 0.1], [-0.11, 0.1]], colour=PINK_DARK, z=4)
    f.part("head", "bodice", pos=(0.02, 0.26), shape="ellipse", size=(0.34, 0.32), colour=SKIN, z=6)
    f.part("fringe", "head", pos=(-0.03, 0.09), rot=-8, shape="ellipse", size=(0.34, 0.16), colour=HAIR, z=7)
    f.part("eye", "head", pos=(0.1, -0.01), shape="ellipse", size=(0.04, 0.06), colour="2B2238", z=8,
           outline=False)
    f.part("cheek", "head", pos=(0.12, -0.07), shape="ellipse", size=(0.06, 0.035), colour="F28AA0C0", z=8,
           outline=False)
    f.part("smile", "head", pos=(0.13, -0.1), shape="ellipse", size=(0.04, 0.018), colour="B0405A", z=8,
           outline=False)
    f.part("crown", "head", pos=(-0.01, 0.17), shape="polygon",
           points=[[-0.08, -0.02], [0.08, -0.02], [0.09, 0.08], [0.045, 0.04], [0.0, 0.1], [-0.045, 0.04],
                   [-0.09, 0.08]], colour=GOLD, z=9)
    f.part("jewel", "crown", pos=(0, 0.02), shape="ellipse", size=(0.03, 0.03), colour="E0403A", z=9,
           outline=False)
    # The heart stands tiny (unseen) in the setup pose; the rescue grows it above her head.
    f.part("heart", "pose", pos=(0.12, 1.08), scale=(0.01, 0.01), shape="polygon",
           points=[[0.0, -0.1], [0.1, 0.0], [0.1, 0.05], [0.06, 0.09], [0.0, 0.05], [-0.06, 0.09], [-0.1, 0.05],
                   [-0.1, 0.0]], colour="E0405A", z=12)
    f.part("armF", "bodice", pos=(0.05, 0.06), rot=10, shape="polygon", points=limb(0.075, 0.065, 0.13),
           colour=PINK_DARK, z=10)
    f.part("puff", "armF", pos=(0, 0.0), shape="ellipse", size=(0.11, 0.09), colour=PINK, z=10)
    f.part("foreArmF", "armF", pos=(0, -0.13), shape="polygon", points=limb(0.055, 0.05, 0.12), colour=SKIN, z=11)
    f.part("handF", "foreArmF", pos=(0, -0.13), shape="ellipse", size=(0.06, 0.06), colour=SKIN, z=11)

    a = f.anim("idle", 2.0, loop=True)
    a.track("armF", "rotation", [(0, 125)])
    a.track("foreArmF", "rotation", [(0, -25), (0.25, -65), (0.5, -25), (0.75, -65), (1.0, -25), (2.0, -25)])
    a.track("gown", "scale", [(0, (1, 1)), (1.0, (1.03, 0.98)), (2.0, (1, 1))])
    a.track("head", "rotation", [(0, 4), (1.0, -3), (2.0, 4)])
    a.track("hairBack", "rotation", [(0, 0), (1.0, -4), (2.0, 0)])
    a.track("armB", "rotation", [(0, 0), (1.0, 5), (2.0, 0)])

    # lose: hands over the face, sobbing
    a = f.anim("lose", 1.6, loop=True)
    a.track("armF", "rotation", [(0, 150)])
    a.track("foreArmF", "rotation", [(0, 95)])
    a.track("armB", "rotation", [(0, 150)])
    a.track("foreArmB", "rotation", [(0, 95)])
    a.track("head", "rotation", [(0, -14), (0.8, -18), (1.6, -14)])
    a.track("pose", "position", [(0, (0, 0)), (0.1, (0, -0.012)), (0.2, (0, 0)), (0.3, (0, -0.012)),
                                 (0.4, (0, 0)), (1.6, (0, 0))])
    a.track("gown", "scale", [(0, (1, 1)), (0.8, (1.02, 0.97)), (1.6, (1, 1))])

    # princess_1: a hop of joy with clasped hands; the heart pops up as she lands
    clasp = {"armF": 40, "foreArmF": 95, "armB": 50, "foreArmB": 90, "head": 8}
    a = f.anim("princess_1", 1.0, loop=False)
    a.track("pose", "position", [(0, (0, 0)), (0.2, (0, -0.02)), (0.45, (0, 0.14)), (0.7, (0, 0)), (1.0, (0, 0))])
    a.track("pose", "scale", [(0, (1, 1)), (0.2, (1.06, 0.93)), (0.45, (0.96, 1.05)), (0.7, (1.05, 0.94)),
                              (0.85, (1, 1))])
    for part in ("armF", "foreArmF", "armB", "foreArmB", "head"):
        a.track(part, "rotation", [(0, 0), (0.45, clasp[part] * 1.2), (1.0, clasp[part])])
    a.track("heart", "scale", [(0, (1, 1)), (0.7, (1, 1)), (0.9, (120, 120)), (1.0, (100, 100))])
    a.track("shadow", "scale", [(0, (1, 1)), (0.45, (0.7, 0.8)), (0.7, (1, 1))])

    # princess_2: the embrace, swaying, with the heart beating above
    a = f.anim("princess_2", 1.2, loop=True)
    for part in ("armF", "foreArmF", "armB", "foreArmB"):
        a.track(part, "rotation", [(0, clasp[part])])
    a.track("head", "rotation", [(0, clasp["head"]), (0.6, clasp["head"] + 6), (1.2, clasp["head"])])
    a.track("pose", "rotation", [(0, 0), (0.6, -3), (1.2, 0)])
    a.track("heart", "scale", [(0, (100, 100)), (0.15, (125, 125)), (0.3, (100, 100)), (0.45, (118, 118)),
                               (0.6, (100, 100)), (1.2, (100, 100))])
    a.track("heart", "position", [(0, (0, 0)), (0.6, (0, 0.04)), (1.2, (0, 0))])
    return f
