from figlib import Figure, drawing

STEEL = "B8C4D6"
STEEL_DARK = "7D8BA3"
SKIN = "F2C9A0"
TUNIC = "3F7FD0"
TUNIC_DARK = "2D5E9E"
BOOT = "6B4A32"
BLADE = "E6EEF7"
GOLD = "F2C14E"


def limb(w_top, w_bot, length):
    return [[-w_top / 2, 0.03], [w_top / 2, 0.03], [w_bot / 2, -length], [-w_bot / 2, -length]]


def build():
    f = Figure("hero")
    f.part("root")
    f.part("shadow", "root", shape="ellipse", size=(0.56, 0.14), colour="00000040", z=0, outline=False)
    f.part("pose", "root")
    f.part("hip", "pose", pos=(0, 0.26))
    # cape and back wings hang behind everything else
    f.part("legB", "hip", pos=(-0.055, 0), shape="polygon", points=limb(0.1, 0.09, 0.2), colour="4A4A6A", z=2)
    f.part("bootB", "legB", pos=(0.015, -0.215), shape="polygon",
           points=[[-0.06, 0.04], [0.05, 0.04], [0.09, -0.005], [0.09, -0.045], [-0.06, -0.045]], colour=BOOT, z=2)
    f.part("torso", "hip", shape="polygon", points=[[-0.15, -0.02], [0.15, -0.02], [0.13, 0.3], [-0.13, 0.3]],
           colour=TUNIC, z=5)
    f.part("cape", "torso", pos=(-0.09, 0.29), z=1,
           accessory=drawing("polygon", points=[[0.06, 0.02], [-0.04, 0.03], [-0.2, -0.32], [-0.02, -0.36],
                                                [0.08, -0.3]], colour="2E9E5B"))
    f.part("wingsBack", "torso", pos=(-0.1, 0.22), z=1,
           accessory=drawing("polygon", points=[[0.04, 0.0], [-0.1, 0.2], [-0.3, 0.26], [-0.26, 0.12],
                                                [-0.3, 0.02], [-0.2, -0.06], [0.02, -0.08]], colour="5A1E2E"))
    f.part("armB", "torso", pos=(-0.07, 0.26), rot=-8, shape="polygon", points=limb(0.085, 0.07, 0.17),
           colour=TUNIC_DARK, z=3)
    f.part("handB", "armB", pos=(0, -0.19), shape="ellipse", size=(0.085, 0.085), colour=STEEL_DARK, z=3)
    f.part("legF", "hip", pos=(0.055, 0), shape="polygon", points=limb(0.1, 0.09, 0.2), colour="5A5A80", z=4)
    f.part("bootF", "legF", pos=(0.015, -0.215), shape="polygon",
           points=[[-0.06, 0.04], [0.05, 0.04], [0.09, -0.005], [0.09, -0.045], [-0.06, -0.045]], colour=BOOT, z=4)
    f.part("belt", "torso", pos=(0, 0.04), shape="rect", size=(0.3, 0.05), colour="8A5A2B", z=6)
    f.part("buckle", "belt", pos=(0.06, 0), shape="rect", size=(0.05, 0.05), colour=GOLD, z=6, outline=False)
    f.part("scarf", "torso", pos=(0, 0.29), z=7,
           accessory=drawing("polygon", points=[[0.13, 0.03], [0.13, -0.04], [-0.08, -0.05], [-0.3, -0.16],
                                                [-0.26, -0.02], [-0.12, 0.04]], colour="39C6E0"))
    f.part("head", "torso", pos=(0.01, 0.44), shape="ellipse", size=(0.42, 0.4), colour=STEEL, z=8)
    f.part("hood", "head", pos=(-0.02, 0.0), z=9,
           accessory=drawing("polygon", points=[[0.2, 0.1], [0.1, 0.22], [-0.08, 0.25], [-0.3, 0.3],
                                                [-0.24, 0.08], [-0.22, -0.12], [-0.06, -0.23], [0.2, -0.2]],
                             colour="6A3FA0"))
    f.part("face", "head", pos=(0.075, -0.03), shape="ellipse", size=(0.24, 0.22), colour=SKIN, z=10)
    f.part("eye", "head", pos=(0.13, -0.01), shape="ellipse", size=(0.045, 0.07), colour="2B2238", z=11,
           outline=False)
    f.part("cheek", "head", pos=(0.155, -0.075), shape="ellipse", size=(0.05, 0.03), colour="F29A9AB0", z=11,
           outline=False)
    f.part("brow", "head", pos=(0.07, 0.085), shape="rect", size=(0.3, 0.045), colour=STEEL_DARK, z=12)
    f.part("visor", "head", pos=(0.1, -0.02), z=13,
           accessory=drawing("polygon", points=[[-0.06, 0.1], [0.13, 0.1], [0.15, -0.02], [0.1, -0.12],
                                                [-0.06, -0.12]], colour="4E5A70"))
    f.part("visorSlit", "visor", pos=(0.05, 0.02), z=14, outline=False,
           accessory=drawing("rect", size=(0.16, 0.028), colour="FFD84A"))
    f.part("plume", "head", pos=(-0.06, 0.2), rot=35, z=7,
           accessory=drawing("ellipse", size=(0.1, 0.26), colour="E0403A"))
    f.part("hornF", "head", pos=(0.09, 0.13), z=7,
           accessory=drawing("polygon", points=[[-0.045, 0.0], [0.045, 0.0], [0.09, 0.16], [0.03, 0.06]],
                             colour="F4EBD0"))
    f.part("hornB", "head", pos=(-0.11, 0.13), z=7,
           accessory=drawing("polygon", points=[[-0.045, 0.0], [0.045, 0.0], [-0.03, 0.06], [-0.09, 0.16]],
                             colour="F4EBD0"))
    f.part("crown", "head", pos=(0.0, 0.19), z=13,
           accessory=drawing("polygon", points=[[-0.13, -0.02], [0.13, -0.02], [0.14, 0.11], [0.07, 0.05],
                                                [0.0, 0.13], [-0.07, 0.05], [-0.14, 0.11]], colour=GOLD))
    f.part("helmWing", "head", pos=(-0.15, 0.06), z=13,
           accessory=drawing("polygon", points=[[0.04, -0.04], [0.03, 0.06], [-0.08, 0.18], [-0.1, 0.1],
                                                [-0.14, 0.08], [-0.1, 0.02], [-0.12, -0.02]], colour="FFFFFF"))
    f.part("armF", "torso", pos=(0.05, 0.26), rot=15, shape="polygon", points=limb(0.09, 0.075, 0.17),
           colour=TUNIC_DARK, z=15)
    f.part("handF", "armF", pos=(0, -0.19), shape="ellipse", size=(0.09, 0.09), colour=STEEL_DARK, z=17)
    f.part("sword", "handF", rot=-30)
    f.part("grip", "sword", pos=(0, 0), shape="rect", size=(0.04, 0.12), colour="6B4A32", z=16)
    f.part("guard", "sword", pos=(0, 0.06), shape="rect", size=(0.16, 0.04), colour=GOLD, z=18)
    f.part("blade", "sword", pos=(0, 0.08), shape="polygon",
           points=[[-0.03, 0.0], [0.03, 0.0], [0.03, 0.36], [0.0, 0.42], [-0.03, 0.36]], colour=BLADE, z=16)
    f.part("fuller", "blade", pos=(0, 0.17), shape="rect", size=(0.012, 0.28), colour="AFC0D6", z=16,
           outline=False)

    # Skins: colour scheme plus one accessory each, "01".."09" as the skin catalogue names them.
    def scheme(tunic, tunic_dark, helm, helm_dark, legs):
        return {"torso": tunic, "armB": tunic_dark, "armF": tunic_dark, "head": helm, "brow": helm_dark,
                "handB": helm_dark, "handF": helm_dark, "legB": legs, "legF": legs}

    f.skin("01", scheme("3F7FD0", "2D5E9E", STEEL, STEEL_DARK, "4A4A6A"), show=["plume"])
    f.skin("02", scheme("3FA86B", "2B7A4C", "C9CFD8", "8E98A8", "3E4A3E"), show=["cape"])
    f.skin("03", scheme("C0392B", "8E2A20", "A9886A", "6E5640", "5A3E2E"), show=["hornF", "hornB"])
    f.skin("04", scheme("8E5BC8", "6A3FA0", "9AA0B0", "626878", "3A2E4A"), show=["hood"])
    f.skin("05", dict(scheme("F4F1E8", "D8CBA8", "F2D06B", "C9A23A", "B08A3A"), belt="C9A23A"), show=["crown"])
    f.skin("06", scheme("4E5A70", "38404F", "8C96A8", "4E5A70", "2E3440"), show=["visor", "visorSlit"])
    f.skin("07", scheme("F28C28", "C46A16", "E8E8F0", "A8A8C0", "6A4A2A"), show=["helmWing"])
    f.skin("08", scheme("2FB8C8", "1F8A98", "DDF3F8", "8FC6D2", "2A5A6A"), show=["scarf"])
    f.skin("09", scheme("2A2230", "1A1420", "5A4A5E", "E0403A", "1A1420"), show=["wingsBack"])

    rest = {}

    # idle: slow breathing, arms drifting
    a = f.anim("idle", 1.6, loop=True)
    a.track("hip", "position", [(0, (0, 0)), (0.8, (0, -0.012)), (1.6, (0, 0))])
    a.track("torso", "scale", [(0, (1, 1)), (0.8, (1.02, 1.035)), (1.6, (1, 1))])
    a.track("head", "rotation", [(0, 0), (0.8, 3), (1.6, 0)])
    a.track("armF", "rotation", [(0, 0), (0.8, -5), (1.6, 0)])
    a.track("armB", "rotation", [(0, 0), (0.8, 5), (1.6, 0)])
    a.track("sword", "rotation", [(0, 0), (0.8, 4), (1.6, 0)])
    a.track("shadow", "scale", [(0, (1, 1)), (0.8, (1.04, 1)), (1.6, (1, 1))])

    # run: two bobbing strides per loop
    a = f.anim("run", 0.5, loop=True)
    a.track("legF", "rotation", [(0, 32), (0.25, -32), (0.5, 32)])
    a.track("legB", "rotation", [(0, -32), (0.25, 32), (0.5, -32)])
    a.track("bootF", "rotation", [(0, -12), (0.25, 14), (0.5, -12)])
    a.track("bootB", "rotation", [(0, 14), (0.25, -12), (0.5, 14)])
    a.track("hip", "position", [(0, (0, 0)), (0.125, (0, 0.035)), (0.25, (0, 0)), (0.375, (0, 0.035)),
                                (0.5, (0, 0))])
    a.track("torso", "rotation", [(0, -8)])
    a.track("armB", "rotation", [(0, 40), (0.25, -35), (0.5, 40)])
    a.track("armF", "rotation", [(0, -20), (0.25, 30), (0.5, -20)])
    a.track("head", "rotation", [(0, 3), (0.125, 0), (0.25, 3), (0.375, 0), (0.5, 3)])
    a.track("shadow", "scale", [(0, (1, 1)), (0.125, (0.9, 1)), (0.25, (1, 1)), (0.375, (0.9, 1)), (0.5, (1, 1))])

    # attack: wind-up, then the blow lands on "shoot"; a short recovery follows
    a = f.anim("attack", 0.7, loop=False, events=[("shoot", 0.4)])
    a.track("armF", "rotation", [(0, 0), (0.22, 165), (0.4, 60), (0.52, 55), (0.7, 0)])
    a.track("sword", "rotation", [(0, 0), (0.22, 0), (0.4, -145), (0.52, -140), (0.7, 0)])
    a.track("torso", "rotation", [(0, 0), (0.22, 10), (0.4, -14), (0.52, -12), (0.7, 0)])
    a.track("hip", "position", [(0, (0, 0)), (0.22, (-0.04, 0)), (0.4, (0.1, -0.025)), (0.52, (0.1, -0.025)),
                                (0.7, (0, 0))])
    a.track("legF", "rotation", [(0, 0), (0.22, -10), (0.4, 30), (0.52, 30), (0.7, 0)])
    a.track("legB", "rotation", [(0, 0), (0.22, 10), (0.4, -28), (0.52, -28), (0.7, 0)])
    a.track("armB", "rotation", [(0, 0), (0.22, -30), (0.4, 30), (0.7, 0)])
    a.track("head", "rotation", [(0, 0), (0.22, 6), (0.4, -8), (0.7, 0)])

    # die: recoil, fall on the back, fade away
    a = f.anim("die", 1.2, loop=False)
    a.track("pose", "rotation", [(0, 0), (0.12, 8), (0.55, 82)])
    a.track("pose", "position", [(0, (0, 0)), (0.12, (-0.04, 0.04)), (0.55, (-0.06, 0.02))])
    a.track("head", "rotation", [(0, 0), (0.12, 14), (0.55, -10)])
    a.track("armF", "rotation", [(0, 0), (0.12, 60), (0.55, 120)])
    a.track("sword", "rotation", [(0, 0), (0.55, 90)])
    a.track("armB", "rotation", [(0, 0), (0.12, 40), (0.55, 100)])
    a.track("legF", "rotation", [(0, 0), (0.55, 25)])
    a.track("torso", "colour", [(0, "FFFFFF"), (0.08, "FF8A8A"), (0.3, "FFFFFF")])
    a.track("shadow", "scale", [(0, (1, 1)), (0.55, (1.5, 1))])
    a.fade_all(0.6, 1.15)

    # victory: crouch, jump with the sword held high, land, settle (starts and ends at rest)
    a = f.anim("victory", 1.0, loop=True)
    a.track("pose", "position", [(0, (0, 0)), (0.15, (0, -0.03)), (0.42, (0, 0.24)), (0.68, (0, 0)), (1.0, (0, 0))])
    a.track("pose", "scale", [(0, (1, 1)), (0.15, (1.08, 0.9)), (0.42, (0.95, 1.06)), (0.68, (1.07, 0.92)),
                              (0.85, (1, 1)), (1.0, (1, 1))])
    a.track("armF", "rotation", [(0, 0), (0.15, -20), (0.42, 165), (0.8, 165), (1.0, 0)])
    a.track("sword", "rotation", [(0, 0), (0.15, 0), (0.42, -150), (0.8, -150), (1.0, 0)])
    a.track("armB", "rotation", [(0, 0), (0.15, -20), (0.42, 150), (0.8, 120), (1.0, 0)])
    a.track("legF", "rotation", [(0, 0), (0.42, 18), (0.68, 0)])
    a.track("legB", "rotation", [(0, 0), (0.42, -14), (0.68, 0)])
    a.track("head", "rotation", [(0, 0), (0.42, 10), (1.0, 0)])
    a.track("shadow", "scale", [(0, (1, 1)), (0.42, (0.6, 0.7)), (0.68, (1, 1)), (1.0, (1, 1))])

    # guard: brace behind the sword held across, then back to rest
    a = f.anim("guard", 0.5, loop=False)
    a.track("pose", "position", [(0, (0, 0)), (0.08, (-0.06, -0.01)), (0.32, (-0.05, -0.01)), (0.5, (0, 0))])
    a.track("torso", "rotation", [(0, 0), (0.08, 8), (0.32, 6), (0.5, 0)])
    a.track("armF", "rotation", [(0, 0), (0.08, 95), (0.32, 95), (0.5, 0)])
    a.track("sword", "rotation", [(0, 0), (0.08, -70), (0.32, -70), (0.5, 0)])
    a.track("armB", "rotation", [(0, 0), (0.08, 70), (0.32, 70), (0.5, 0)])
    a.track("head", "rotation", [(0, 0), (0.08, 10), (0.32, 8), (0.5, 0)])
    a.track("legB", "rotation", [(0, 0), (0.08, -15), (0.32, -15), (0.5, 0)])
    a.track("torso", "colour", [(0, "FFFFFF"), (0.06, "C8D8FF"), (0.2, "FFFFFF")])

    # boss_attack_1: dash in with running legs and a wide slash
    a = f.anim("boss_attack_1", 0.75, loop=False, events=[("shoot", 0.45)])
    a.track("legF", "rotation", [(0, 0), (0.1, 32), (0.2, -32), (0.3, 32), (0.4, 28), (0.6, 28), (0.75, 0)])
    a.track("legB", "rotation", [(0, 0), (0.1, -32), (0.2, 32), (0.3, -32), (0.4, -26), (0.6, -26), (0.75, 0)])
    a.track("hip", "position", [(0, (0, 0)), (0.1, (0, 0.03)), (0.2, (0, 0)), (0.3, (0, 0.03)),
                                (0.45, (0.08, -0.03)), (0.6, (0.08, -0.03)), (0.75, (0, 0))])
    a.track("torso", "rotation", [(0, 0), (0.2, -10), (0.32, 8), (0.45, -16), (0.6, -14), (0.75, 0)])
    a.track("armF", "rotation", [(0, 0), (0.2, 40), (0.32, 160), (0.45, 60), (0.6, 55), (0.75, 0)])
    a.track("sword", "rotation", [(0, 0), (0.32, 0), (0.45, -145), (0.6, -140), (0.75, 0)])
    a.track("armB", "rotation", [(0, 0), (0.2, -30), (0.45, 40), (0.75, 0)])

    # boss_attack_2: crouch and an upward rising slash
    a = f.anim("boss_attack_2", 0.6, loop=False, events=[("shoot", 0.32)])
    a.track("pose", "position", [(0, (0, 0)), (0.16, (0, -0.04)), (0.32, (0.06, 0.1)), (0.45, (0.04, 0.04)),
                                 (0.6, (0, 0))])
    a.track("pose", "scale", [(0, (1, 1)), (0.16, (1.06, 0.92)), (0.32, (0.96, 1.05)), (0.45, (1, 1))])
    a.track("armF", "rotation", [(0, 0), (0.16, -45), (0.32, 175), (0.45, 170), (0.6, 0)])
    a.track("sword", "rotation", [(0, 0), (0.16, 60), (0.32, -150), (0.45, -150), (0.6, 0)])
    a.track("torso", "rotation", [(0, 0), (0.16, -12), (0.32, 10), (0.6, 0)])
    a.track("armB", "rotation", [(0, 0), (0.16, 30), (0.32, -30), (0.6, 0)])
    a.track("head", "rotation", [(0, 0), (0.16, -6), (0.32, 10), (0.6, 0)])

    # boss_attack_3: deep crouch, leap, and a great overhead smash on "shoot"
    a = f.anim("boss_attack_3", 1.0, loop=False, events=[("shoot", 0.65)])
    a.track("pose", "position", [(0, (0, 0)), (0.2, (-0.02, -0.05)), (0.45, (0.06, 0.36)), (0.65, (0.14, 0)),
                                 (0.82, (0.14, 0)), (1.0, (0, 0))])
    a.track("pose", "scale", [(0, (1, 1)), (0.2, (1.1, 0.88)), (0.45, (0.95, 1.06)), (0.65, (1.1, 0.9)),
                              (0.82, (1, 1))])
    a.track("armF", "rotation", [(0, 0), (0.2, -30), (0.45, 175), (0.65, 70), (0.82, 65), (1.0, 0)])
    a.track("sword", "rotation", [(0, 0), (0.2, 0), (0.45, -150), (0.65, -150), (0.82, -145), (1.0, 0)])
    a.track("armB", "rotation", [(0, 0), (0.2, -30), (0.45, 130), (0.65, 30), (1.0, 0)])
    a.track("torso", "rotation", [(0, 0), (0.2, -10), (0.45, 12), (0.65, -20), (0.82, -18), (1.0, 0)])
    a.track("legF", "rotation", [(0, 0), (0.45, 25), (0.65, 30), (0.82, 30), (1.0, 0)])
    a.track("legB", "rotation", [(0, 0), (0.45, -30), (0.65, -25), (0.82, -25), (1.0, 0)])
    a.track("shadow", "scale", [(0, (1, 1)), (0.45, (0.55, 0.7)), (0.65, (1.3, 1)), (1.0, (1, 1))])
    a.track("blade", "colour", [(0, "FFFFFF"), (0.55, "FFFFFF"), (0.65, "FFE27A"), (0.85, "FFFFFF")])

    # the rescue: lower the sword, a hop of joy, open arms; then the embrace loops
    embrace = {"armB": 100, "armF": 55, "sword": 130, "head": -6, "torso": -5}
    a = f.anim("princess_1", 1.0, loop=False)
    a.track("armF", "rotation", [(0, 0), (0.25, -15), (0.6, 30), (1.0, embrace["armF"])])
    a.track("sword", "rotation", [(0, 0), (0.25, 60), (1.0, embrace["sword"])])
    a.track("armB", "rotation", [(0, 0), (0.25, -10), (0.6, 140), (1.0, embrace["armB"])])
    a.track("pose", "position", [(0, (0, 0)), (0.3, (0, -0.02)), (0.5, (0, 0.12)), (0.7, (0, 0)), (1.0, (0, 0))])
    a.track("pose", "scale", [(0, (1, 1)), (0.3, (1.05, 0.94)), (0.5, (0.97, 1.04)), (0.7, (1.04, 0.95)),
                              (0.85, (1, 1))])
    a.track("head", "rotation", [(0, 0), (0.5, 10), (1.0, embrace["head"])])
    a.track("torso", "rotation", [(0, 0), (1.0, embrace["torso"])])

    a = f.anim("princess_2", 1.2, loop=True)
    a.track("armF", "rotation", [(0, embrace["armF"]), (0.6, embrace["armF"] + 8), (1.2, embrace["armF"])])
    a.track("sword", "rotation", [(0, embrace["sword"])])
    a.track("armB", "rotation", [(0, embrace["armB"]), (0.6, embrace["armB"] - 10), (1.2, embrace["armB"])])
    a.track("head", "rotation", [(0, embrace["head"]), (0.6, embrace["head"] - 6), (1.2, embrace["head"])])
    a.track("torso", "rotation", [(0, embrace["torso"]), (0.6, embrace["torso"] - 4), (1.2, embrace["torso"])])
    a.track("pose", "position", [(0, (0, 0)), (0.6, (0.01, 0.01)), (1.2, (0, 0))])

    # result screens: a cheering loop with the sword held up, and a sad slump
    a = f.anim("win", 1.2, loop=True)
    a.track("armF", "rotation", [(0, 165), (0.3, 172), (0.6, 165), (0.9, 172), (1.2, 165)])
    a.track("sword", "rotation", [(0, -150)])
    a.track("armB", "rotation", [(0, 140), (0.3, 150), (0.6, 140), (0.9, 150), (1.2, 140)])
    a.track("pose", "position", [(0, (0, 0)), (0.15, (0, 0.1)), (0.3, (0, 0)), (0.6, (0, 0)), (0.75, (0, 0.1)),
                                 (0.9, (0, 0)), (1.2, (0, 0))])
    a.track("pose", "scale", [(0, (1.04, 0.95)), (0.15, (0.97, 1.04)), (0.3, (1.04, 0.95)), (0.45, (1, 1)),
                              (0.6, (1.04, 0.95)), (0.75, (0.97, 1.04)), (0.9, (1.04, 0.95)), (1.05, (1, 1)),
                              (1.2, (1.04, 0.95))])
    a.track("head", "rotation", [(0, 8)])

    a = f.anim("lose", 1.6, loop=True)
    a.track("head", "rotation", [(0, -20), (0.8, -25), (1.6, -20)])
    a.track("torso", "rotation", [(0, -10), (0.8, -12), (1.6, -10)])
    a.track("armF", "rotation", [(0, 20), (0.8, 24), (1.6, 20)])
    a.track("sword", "rotation", [(0, -135)])
    a.track("armB", "rotation", [(0, 6)])
    a.track("hip", "position", [(0, (0, -0.02)), (0.2, (0, -0.025)), (0.4, (0, -0.02)), (0.6, (0, -0.025)),
                                (0.8, (0, -0.02)), (1.6, (0, -0.02))])
    return f
